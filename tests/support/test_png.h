// Small PNG files for the tests: written from and read into 0xAARRGGBB pixels, row by row.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// How the file stores the pixels: with alpha, plain RGB (alpha dropped), or plain RGB with a
// tRNS entry that marks black transparent.
enum class test_png_kind { rgba, rgb, rgb_black_transparent };

// Returns false when the file cannot be opened or libpng reports an error, true once the whole
// image is written. argb must hold width * height pixels, the top row first.
inline bool test_png_write(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb,
                           test_png_kind kind = test_png_kind::rgba) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error jumps back here with a nonzero result, so a write that fails midway releases
  // the structs, closes the file and returns false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  const bool alpha = kind == test_png_kind::rgba;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (kind == test_png_kind::rgb_black_transparent) {
    // The zeroed colour is the one marked transparent, so only exact 0x000000 pixels become clear.
    // It has to be set before png_write_info, which writes the tRNS entry.
    png_color_16 black{};
    png_set_tRNS(png, info, nullptr, 0, &black);
  }
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(width * channels));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
      png_byte* out = &row[static_cast<std::size_t>(x * channels)];
      // PNG wants the bytes as R, G, B, A: 0x80FF4020 becomes FF 40 20, followed by 80 only in the
      // rgba kind.
      out[0] = static_cast<png_byte>(p >> 16);
      out[1] = static_cast<png_byte>(p >> 8);
      out[2] = static_cast<png_byte>(p);
      if (alpha) out[3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// One colour all over.
inline bool test_png_fill(const std::string& path, int width, int height, std::uint32_t argb,
                          test_png_kind kind = test_png_kind::rgba) {
  return test_png_write(path, width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb),
                        kind);
}

// Reads any PNG as 0xRRGGBB pixels, alpha left out.
inline bool test_png_read_rgb(const std::string& path, int32_t& w, int32_t& h, std::vector<std::uint32_t>& pixels) {
  // w, h and pixels are set only after the whole image has been decoded, so a failed read leaves
  // the caller's values as they were.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  // The buffer starts as zeros, and without a background colour libpng blends translucent pixels
  // onto what the buffer holds, so they come out darkened towards black.
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
  w = static_cast<int32_t>(image.width);
  h = static_cast<int32_t>(image.height);
  pixels.resize(static_cast<std::size_t>(w) * h);
  // Packs three bytes into one pixel: 12 34 56 in hex becomes 0x123456, with the top byte zero.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t{buffer[i * 3]} << 16) | (std::uint32_t{buffer[i * 3 + 1]} << 8) | buffer[i * 3 + 2];
  return true;
}
