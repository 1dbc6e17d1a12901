// OGG Vorbis encoding in memory: the sound generator's files and the tests' tones.
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

// Interleaved samples in -1..1 of `channels` channels at `rate` Hz, as a whole file's bytes at
// quality 0.5; empty when the encoder cannot be set up.
inline std::string ogg_encode(const std::vector<float>& interleaved, int channels, int rate, std::uint32_t serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // The channel check runs first because the count is a divisor further down. The info struct is
  // already initialised here, so this exit has to clear it as well.
  if (channels < 1 || vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) {
    vorbis_info_clear(&vi);
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));
  std::string out;
  ogg_page og;
  // A page only points into the stream's own buffers, so its bytes are copied out before the next
  // call on the stream.
  auto put_page = [&out, &og] {
    out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
    out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
  };
  ogg_packet header, comments, codebooks;
  // Vorbis needs these three packets first and in this order. They are flushed, not just paged
  // out, so that audio starts on a fresh page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) put_page();

  // Integer division drops an incomplete last frame: 2049 stereo floats give 1024 frames, hence
  // one full chunk and then the closing pass.
  const size_t frames = interleaved.size() / static_cast<size_t>(channels), chunk = 1024;
  for (size_t pos = 0;;) {
    const size_t n = std::min(chunk, frames - pos);
    // Writing zero samples marks the end. The loop leaves only after the blocks this releases have
    // been drained below, and empty input takes the same path.
    if (n == 0) vorbis_analysis_wrote(&vd, 0);  // end of stream
    else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(pos + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) put_page();
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&os, &og) != 0) put_page();
  // The block and the analysis state refer to the info struct, so that is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace ag
