// Writes small PNG files for the screen and resource tests.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Pixels are 0xRRGGBBAA, row by row. With alpha false the file is plain RGB;
// trns_black adds a tRNS entry that marks black transparent instead.
inline bool test_png_write(const std::string& path, int width, int height,
                           const std::vector<std::uint32_t>& pixels, bool alpha,
                           bool trns_black = false) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so a failure in any png call below frees both
  // structs, closes the file and returns false. The file stays behind half written.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A tRNS entry is only legal on a type without alpha, hence the second test. The
  // value-initialised colour has red, green and blue at 0, which is the black being marked.
  if (trns_black && !alpha) {
    png_color_16 black{};
    png_set_tRNS(png, info, nullptr, 0, &black);
  }
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  // One buffer serves every row, with 3 or 4 bytes a pixel and no padding. The pixels vector must
  // hold at least width * height entries, since the index is not checked.
  std::vector<png_byte> row(static_cast<std::size_t>(width * channels));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      png_byte* out = &row[static_cast<std::size_t>(x * channels)];
      // Each cast keeps the low 8 bits: 0xFF800040 gives FF, 80, 00, and 40 as a fourth byte only
      // with alpha.
      out[0] = static_cast<png_byte>(p >> 24);
      out[1] = static_cast<png_byte>(p >> 16);
      out[2] = static_cast<png_byte>(p >> 8);
      if (alpha) out[3] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// One colour all over.
inline bool test_png_fill(const std::string& path, int width, int height, std::uint32_t rgba,
                          bool alpha) {
  return test_png_write(path, width, height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgba),
                        alpha);
}
