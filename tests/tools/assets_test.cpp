// The generated game data: every image, sound and the tune exist in the run directory and are usable.
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "presentation/resource_files.h"

namespace {

// The folder is fixed when the test is built; the paths from the resource tables are taken
// relative to it.
const std::string game = VELMORA_GAME_DIR;

// A decoded picture with four bytes per pixel, row by row, so pixel (x, y) has index y * w + x.
// has_alpha describes the file, not the buffer, which has an alpha byte either way.
struct image {
  int w = 0, h = 0;
  bool has_alpha = false;
  std::vector<uint8_t> rgba;
  uint8_t alpha_at(size_t i) const { return rgba[4 * i + 3]; }
};

bool load_png(const std::string& name, image& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, (game + "/" + name).c_str())) return false;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  // This has to be read before format is overwritten below: until then it describes the file,
  // afterwards the requested output.
  out.has_alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// An unknown number is recorded as a failure without ending the test, because a function that
// returns a value cannot use the fatal assertions.
std::string image_path(int32_t number) {
  for (const resource_file& image : g_image_files)
    if (image.number == number) return image.path;
  ADD_FAILURE() << "no image " << number;
  return "";
}

// The files of image numbers first .. first + count - 1.
std::vector<std::string> series(int32_t first, int32_t count) {
  // The numbers must be consecutive in the image table; a gap shows up as a failure from
  // image_path.
  std::vector<std::string> v;
  for (int32_t n = first; n < first + count; ++n) v.push_back(image_path(n));
  return v;
}

// The frame count 21 is repeated in cell_images and in the expected total of the size test, so the
// three change together.
std::vector<std::string> game_over_frames() { return series(img_game_over, 21); }

// Every 25 x 25 cell image of the image table: all but the overlays and the larger pictures.
std::vector<std::string> cell_images() {
  // Cells are found by exclusion: an image newly added to the table counts as a cell, must then be
  // 25 x 25, and raises the total the size test expects.
  std::vector<std::string> v;
  for (const resource_file& image : g_image_files) {
    const int32_t n = image.number;
    // Takes the overlays as one run of numbers from img_shade_lit to img_shade_border, the same
    // run that series(img_shade_lit, 3) walks.
    const bool overlay = n >= img_shade_lit && n <= img_shade_border;
    const bool picture =
        n == img_clock || (n >= img_game_over && n < img_game_over + 21) || n == img_troll || n == img_title;
    if (!overlay && !picture) v.push_back(image.path);
  }
  return v;
}

// Splits the image table into groups of one size each, adds the banner, and loads each file. An
// unreadable file ends the test, while wrong sizes are collected and reported together.
TEST(GeneratedImages, EveryImageExistsWithItsSizeAndAlpha) {
  struct expect {
    std::vector<std::string> files;
    int w, h;
    bool at_most;  // the size is an upper bound
  };
  const expect table[] = {
      {cell_images(), 25, 25, false},
      {series(img_shade_lit, 3), 25, 25, false},
      {{image_path(img_clock)}, 24, 30, false},
      {game_over_frames(), 300, 300, false},
      {{image_path(img_troll)}, 100, 100, false},
      {{image_path(img_title)}, 724, 600, true},
      {{g_banner_file}, 370, 75, false},
  };
  // Counting the loaded files catches an image that was added or dropped without the table above
  // being thought through.
  int count = 0;
  for (const expect& e : table)
    for (const std::string& f : e.files) {
      image img;
      ASSERT_TRUE(load_png(f, img)) << f;
      EXPECT_TRUE(img.has_alpha) << f;
      if (e.at_most) {
        // With at_most set the picture must still be larger than 300 both ways, so the title may
        // be 301 to 724 wide and 301 to 600 high.
        EXPECT_GT(img.w, 300) << f;
        EXPECT_LE(img.w, e.w) << f;
        EXPECT_GT(img.h, 300) << f;
        EXPECT_LE(img.h, e.h) << f;
      } else {
        EXPECT_EQ(img.w, e.w) << f;
        EXPECT_EQ(img.h, e.h) << f;
      }
      ++count;
    }
  // In order: cells, overlays, clock, game over frames, and last the troll, title and banner; 74
  // files in all.
  EXPECT_EQ(count, 46 + 3 + 1 + 21 + 3);  // the 73 sprites of the image table plus the launcher banner
}

// The limits are alpha values out of 255 and hold for each pixel, not for an average: lit stays at
// or below about 6 percent opaque, dark lies near 51 to 67 percent, border near 75 to 90 percent.
TEST(GeneratedImages, ShadeOverlaysHaveTheirAlphaRanges) {
  struct expect {
    int32_t number;
    int lo, hi;
  };
  for (const expect& e :
       {expect{img_shade_lit, 0, 16}, expect{img_shade_dark, 130, 170}, expect{img_shade_border, 190, 230}}) {
    image img;
    ASSERT_TRUE(load_png(image_path(e.number), img)) << e.number;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      ASSERT_GE(img.alpha_at(i), e.lo) << e.number;
      ASSERT_LE(img.alpha_at(i), e.hi) << e.number;
    }
  }
}

// Compares the decoded pixels rather than the files, so two frames that were merely compressed
// differently still count as equal. A single differing byte is enough to pass.
TEST(GeneratedImages, AnimationFramesDifferFromTheirNeighbours) {
  const std::vector<std::string> cycles[] = {series(img_diamond, 6),
                                             series(img_creature_z, 6),
                                             series(img_creature_x, 4),
                                             series(img_slime, 4),
                                             series(img_magic_wall, 4),
                                             series(img_exit, 2),
                                             series(img_player_walk_right, 4),
                                             series(img_player_walk_left, 4),
                                             game_over_frames()};
  for (const auto& cycle : cycles)
    for (size_t i = 0; i < cycle.size(); ++i) {
      // Each frame differs from the next, the last from the first, since the cycle loops.
      image a, b;
      // The remainder closes the circle: in a cycle of 6, frame 5 is compared with frame 0.
      const std::string& next = cycle[(i + 1) % cycle.size()];
      ASSERT_TRUE(load_png(cycle[i], a) && load_png(next, b)) << cycle[i];
      EXPECT_NE(a.rgba, b.rgba) << cycle[i] << " equals " << next;
    }
  // Facing matters: walking and pushing right never look like walking and pushing left.
  const int32_t facing[][2] = {{img_player_walk_right, img_player_walk_left},
                               {img_player_walk_right + 1, img_player_walk_left + 1},
                               {img_player_walk_right + 2, img_player_walk_left + 2},
                               {img_player_walk_right + 3, img_player_walk_left + 3},
                               {img_player_push_right, img_player_push_left}};
  // Frames are paired by their place in the walk, so each right step is held against the left step
  // shown at the same moment of the cycle.
  for (const auto& pair : facing) {
    image right, left;
    ASSERT_TRUE(load_png(image_path(pair[0]), right));
    ASSERT_TRUE(load_png(image_path(pair[1]), left));
    EXPECT_NE(right.rgba, left.rgba) << pair[0];
  }
}

TEST(GeneratedImages, DiamondAndPlayerLeaveOffTheFloorAroundThem) {
  // They are also the menu cursor and the status icons on black. In the cave they stand on the
  // floor, so a pixel is either the picture, opaque, or clear: no blend that could differ.
  std::vector<std::string> icons = series(img_diamond, 6);
  for (const std::string& s : series(img_player_still, 11)) icons.push_back(s);
  for (const std::string& f : icons) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    // Counts the clear pixels. As the loop lets only 0 and 255 pass, the rest of the 625 are
    // opaque.
    int clear = 0;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      ASSERT_TRUE(img.alpha_at(i) == 0 || img.alpha_at(i) == 255) << f << " pixel " << i;
      clear += img.alpha_at(i) == 0;
    }
    EXPECT_EQ(img.alpha_at(0), 0) << f << " keeps its corner";
    // Together with the next check this keeps clear between 101 and 524 of 625, which rules out
    // both an almost empty icon and one that fills its cell.
    EXPECT_GT(clear, 25 * 4) << f;
    EXPECT_GT(25 * 25 - clear, 25 * 4) << f;
  }
}

TEST(GeneratedImages, GameOverFramesLeaveTheTextBandsClear) {
  // Drawn at (370, 100): "GAME OVER" crosses rows up to 7, the prompt's box rows 150..167.
  const int bands[][2] = {{0, 7}, {150, 167}};
  // Both ends of a band are included, so 8 rows at the top and 18 rows in the middle must be fully
  // clear over the whole width.
  for (const std::string& f : game_over_frames()) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    for (const auto& band : bands)
      for (int y = band[0]; y <= band[1]; ++y)
        for (int x = 0; x < img.w; ++x)
          ASSERT_EQ(img.alpha_at(static_cast<size_t>(y * img.w + x)), 0) << f << " at " << x << ", " << y;
    // Outside the bands the picture is there.
    EXPECT_EQ(img.alpha_at(static_cast<size_t>(100 * img.w + 150)), 255) << f;
    // Column 150 is the middle of a 300 wide frame; row 200 lies below the second band, as row 100
    // above lies between the two. A frame that is empty there would pass the band check alone.
    EXPECT_EQ(img.alpha_at(static_cast<size_t>(200 * img.w + 150)), 255) << f;
  }
}

TEST(GeneratedImages, CellsHoldNoPureBlackAndDistinctThingsDiffer) {
  // Opaque pure black would turn transparent under a colour-key loader; objects never use it.
  for (const std::string& f : cell_images()) {
    image img;
    ASSERT_TRUE(load_png(f, img)) << f;
    for (size_t i = 0; i < static_cast<size_t>(img.w * img.h); ++i) {
      // Only opaque pixels are checked, since the colour stored under a clear pixel is often zero
      // and is not seen.
      if (img.alpha_at(i) == 255) {
        ASSERT_GT(img.rgba[4 * i] + img.rgba[4 * i + 1] + img.rgba[4 * i + 2], 0) << f << " pixel " << i;
      }
    }
  }
  // Stone, diamond, creatures and player must not share a picture.
  const int32_t distinct[] = {img_stone,        img_diamond, img_creature_z, img_creature_x, img_slime,
                              img_player_still, img_crystal, img_steel_wall, img_wall};
  // The pictures are loaded once and then compared in pairs, 36 for the nine entries. Both are
  // indexed by the size of the first, so they must have equal dimensions.
  std::vector<image> imgs(std::size(distinct));
  for (size_t i = 0; i < imgs.size(); ++i) ASSERT_TRUE(load_png(image_path(distinct[i]), imgs[i]));
  for (size_t i = 0; i < imgs.size(); ++i)
    for (size_t j = i + 1; j < imgs.size(); ++j) {
      long diff = 0;
      for (size_t p = 0; p < imgs[i].rgba.size(); ++p) diff += std::abs(imgs[i].rgba[p] - imgs[j].rgba[p]);
      // The difference is summed over all four channels and divided by the pixel count in whole
      // numbers, so passing takes an average of at least 21 per pixel, a total of 13125 or more.
      EXPECT_GT(diff / (25 * 25), 20) << distinct[i] << " looks like " << distinct[j];
    }
}

// samples holds the channels in turn, so its size must be divided by channels to get a length in
// time.
struct decoded {
  long rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Like image_path, it records a failure for an unknown number and lets the caller go on.
std::string sound_path(int32_t number) {
  for (const resource_file& sound : g_sound_files)
    if (sound.number == number) return sound.path;
  ADD_FAILURE() << "no sound " << number;
  return "";
}

// Decodes a whole sound into out. False means that the file did not open or that decoding broke
// off; in the second case out keeps what was read before.
bool decode_ogg(int32_t number, decoded& out) {
  OggVorbis_File vf;
  if (ov_fopen((game + "/" + sound_path(number)).c_str(), &vf) != 0) return false;
  vorbis_info* vi = ov_info(&vf, -1);
  out.rate = vi->rate;
  out.channels = vi->channels;
  char buf[8192];
  int section = 0;
  long n;
  // The arguments ask for little-endian, 2 byte, signed samples, which the cast below takes as the
  // machine's own int16_t. The result is a byte count, hence n / 2 samples; one call may return
  // less than the buffer holds.
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
    const int16_t* s = reinterpret_cast<const int16_t*>(buf);
    out.samples.insert(out.samples.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  // ov_read ends with 0 at the end of the stream and with a negative number on an error or a gap
  // in the data, so a damaged file is reported as failed.
  return n == 0;
}

// Loudest 50 ms RMS, full scale 1.
double loudness(const std::vector<int16_t>& s, long rate) {
  // The window is counted in entries of s: 2205 at a rate of 44100.
  size_t win = static_cast<size_t>(rate / 20);
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    // Dropping the entry that leaves the window keeps sum equal to the last win squares without
    // adding them up again. The squares are whole numbers small enough for a double to hold
    // exactly, so no rounding error builds up.
    if (i >= win) sum -= static_cast<double>(s[i - win]) * s[i - win];
    best = std::max(best, sum);
  }
  // A sound shorter than the window is averaged over its own length: 0.03 s of mono at 44100 has
  // 1323 entries, and dividing by 2205 would make it seem quieter than it is.
  return std::sqrt(best / static_cast<double>(std::min(win, s.size()))) / 32768.0;
}

// Checks each sound alone for format, length, level and edges, then compares the effects with one
// another as loud as the game plays them.
TEST(GeneratedSounds, DecodeCleanlyStartAndEndAtZeroAndNeverClip) {
  struct expect {
    int32_t sound;
    double min_s, max_s;
    int volume;  // the volume the game plays it at
  };
  const expect table[] = {
      {snd_stone, 0.1, 0.3, 100},       {snd_blast, 0.4, 1.2, 100},      {snd_diamond, 0.2, 0.5, 100},
      {snd_dirt, 0.1, 0.3, 100},        {snd_push, 0.15, 0.4, 100},      {snd_slime_diamonds, 0.4, 0.9, 100},
      {snd_step_empty, 0.03, 0.12, 20}, {snd_step_dirt, 0.04, 0.15, 20}, {snd_magic_wall, 0.3, 0.6, 100},
      {snd_exit_open, 0.35, 0.7, 100},  {snd_extra_life, 0.5, 1.0, 100}, {snd_game_over, 3.0, 6.0, 15},
      {snd_slime, 1.5, 3.0, 30},
  };
  EXPECT_EQ(std::size(table), std::size(g_sound_files)) << "every sound of the game is checked";
  std::vector<double> heard;  // loudness at the game's volume, for the one-shot effects
  for (const expect& e : table) {
    decoded d;
    const std::string file = sound_path(e.sound);
    ASSERT_TRUE(decode_ogg(e.sound, d)) << file;
    EXPECT_EQ(d.rate, 44100) << file;
    ASSERT_GE(d.channels, 1);
    ASSERT_FALSE(d.samples.empty()) << file;
    // For example, 88200 entries in two channels at 44100 last one second.
    double seconds = static_cast<double>(d.samples.size()) / d.channels / d.rate;
    EXPECT_GE(seconds, e.min_s) << file;
    EXPECT_LE(seconds, e.max_s) << file;
    int peak = 0;
    // Widening to int first lets the absolute value of -32768 be represented.
    for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32000) << file << " clips";
    EXPECT_GT(peak, 3000) << file << " is nearly silent";
    // The edges: a looping sound must meet itself without a click, a one-shot must not start or stop with one.
    const size_t edge = 16;
    // Looks at the first and last 16 entries; 1000 is about 3 percent of full scale.
    for (size_t i = 0; i < edge; ++i) {
      EXPECT_LT(std::abs(d.samples[i]), 1000) << file << " start";
      EXPECT_LT(std::abs(d.samples[d.samples.size() - 1 - i]), 1000) << file << " end";
    }
    // This keeps the eleven effects played at 100 or 20 and leaves out the two at 15 and 30. The
    // loudness is scaled by the volume, so 0.5 played at 20 counts as 0.1.
    if (e.volume >= 100 || e.volume == 20) heard.push_back(loudness(d.samples, d.rate) * e.volume / 100);
  }
  auto [lo, hi] = std::minmax_element(heard.begin(), heard.end());
  // The loudest effect must stay below three times the quietest, a span of about 9.5 dB.
  EXPECT_LT(*hi / *lo, 3.0) << "effects differ too much in loudness at the game's volumes";
}

// Root mean square of count entries beginning at from. The range must lie within s and count must
// not be zero.
double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(GeneratedSounds, GameOverTuneRunsOnAcrossItsLoopPoint) {
  decoded d;
  ASSERT_TRUE(decode_ogg(snd_game_over, d));
  // Neighbouring entries are compared as neighbours in time below, which holds only for a single
  // channel.
  ASSERT_EQ(d.channels, 1);
  const std::vector<int16_t>& s = d.samples;
  const size_t n = s.size(), tenth = static_cast<size_t>(d.rate / 10);
  // Keeps the first and last tenth apart and n - tenth from wrapping below zero; at 44100 a tenth
  // is 4410 entries, so more than 17640 are needed.
  ASSERT_GT(n, 4 * tenth);
  // Played round, the last tenth of a second and the first are heard, not a fade into silence.
  const double whole = rms(s, 0, n);
  EXPECT_GT(rms(s, n - tenth, tenth), 0.1 * whole) << "the phrase fades out before its loop point";
  EXPECT_GT(rms(s, 0, tenth), 0.1 * whole);
  // No jump where the end meets the start: no bigger than the steps just before it.
  int largest_step = 0;
  for (size_t i = n - tenth; i + 1 < n; ++i) largest_step = std::max(largest_step, std::abs(s[i + 1] - s[i]));
  // The floor of 200 spares a quiet ending: if its largest step is 150, a jump of up to 200 still
  // passes, while with steps of 900 the limit is 900.
  EXPECT_LE(std::abs(s[0] - s[n - 1]), std::max(largest_step, 200)) << "a click at the loop point";
}

// Checks the module twice: first its bytes against the MOD layout, then by playing it through once
// and measuring length and level.
TEST(GeneratedTune, IsAFourChannelModuleOfAtLeastAMinuteThatLoops) {
  std::ifstream in(game + "/" + g_music_file.path, std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<uint8_t> mod((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The header is a 20 byte title, 31 sample records of 30 bytes, the song length, one more byte,
  // 128 order entries and the 4 byte mark, 1084 in all. This check is fatal because the reads
  // below rely on those bytes.
  ASSERT_GT(mod.size(), 1084u);
  EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");
  int song_length = mod[950];
  EXPECT_GE(song_length, 1);
  EXPECT_LE(song_length, 128);
  int patterns = 0;
  for (int i = 0; i < 128; ++i) {
    EXPECT_NE(mod[952 + i], 255) << "order " << i;
    // The file stores no pattern count; it is the highest number in the order table plus one, so a
    // highest entry of 9 means 10 patterns. All 128 entries count, also those past the song
    // length.
    patterns = std::max(patterns, mod[952 + i] + 1);
  }
  EXPECT_LT(patterns, 255);
  size_t sample_bytes = 0;
  for (int s = 0; s < 31; ++s) {
    const uint8_t* h = &mod[20 + 30 * s];
    // Sample lengths are stored big-endian in 2 byte words: the bytes 01 00 mean 256 words, or 512
    // bytes.
    sample_bytes += 2u * (h[22] << 8 | h[23]);
    EXPECT_LE(h[25], 64) << "sample " << s + 1 << " volume";
  }
  // A pattern takes 64 rows of 4 channels at 4 bytes, 1024 in all. The exact sum shows both a
  // truncated file and stray bytes at the end.
  EXPECT_EQ(mod.size(), 1084u + 1024u * patterns + sample_bytes);

  ModPlug_Settings saved;
  // The library keeps these settings globally, so they are saved here and put back after the tune
  // is unloaded.
  ModPlug_GetSettings(&saved);
  ModPlug_Settings s = saved;
  // A loop count of 0 plays the song once, so that reading comes to an end. The settings are made
  // before ModPlug_Load, which takes them up for the loaded file.
  s.mFrequency = 44100, s.mBits = 16, s.mChannels = 2, s.mLoopCount = 0;
  ModPlug_SetSettings(&s);
  ModPlugFile* f = ModPlug_Load(mod.data(), static_cast<int>(mod.size()));
  ASSERT_NE(f, nullptr);
  EXPECT_GE(ModPlug_GetLength(f), 60000);
  // Room for one second of stereo, so a full read gives one second to judge for silence.
  std::vector<int16_t> buf(44100 * 2);
  double frames = 0, energy = 0;
  int silent_seconds = 0, n;
  // The 600 second cap stops a song that jumps back for ever; frames then reaches the limit and
  // the check for less than 600 seconds below fails.
  while ((n = ModPlug_Read(f, buf.data(), static_cast<int>(buf.size() * 2))) > 0 && frames < 44100.0 * 600) {
    size_t count = static_cast<size_t>(n) / 2;
    double e = 0;
    for (size_t i = 0; i < count; ++i) e += static_cast<double>(buf[i]) * buf[i];
    // A block with an RMS under 100 counts as silent, also a shorter one at the end; up to two are
    // accepted.
    if (std::sqrt(e / count) < 100) ++silent_seconds;
    energy += e;
    frames += count / 2.0;
  }
  ModPlug_Unload(f);
  ModPlug_SetSettings(&saved);
  double seconds = frames / 44100;
  EXPECT_GE(seconds, 60.0) << "the tune repeats too soon";
  EXPECT_LT(seconds, 600.0) << "the song never reaches its end";
  // energy sums both channels while frames counts pairs, hence the factor of 2.
  EXPECT_GT(std::sqrt(energy / (frames * 2)), 500.0) << "the tune is nearly silent";
  EXPECT_LE(silent_seconds, 2);
}

}  // namespace
