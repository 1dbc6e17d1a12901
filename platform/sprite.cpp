// Numbered sprites: PNG files decoded with libpng into one texture each.
#include "platform/sprite.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "platform/screen_internal.h"
#include "platform/seam.h"

namespace {
// Numbers beyond this are refused rather than grow the table without end.
constexpr int32_t sprite_number_limit = 1 << 16;

// How a sprite's alpha lets it be drawn: most tiles cover their cell
// whole and are copied; the shade's overlays have one alpha for every
// pixel, which the software renderer blends much faster as the texture's
// own opacity than per pixel; a fully transparent one shows nothing.
enum class sprite_cover { opaque, even, blended, invisible };

struct sprite {
  SDL_Texture* texture = nullptr;
  int32_t width = 0, height = 0;
  sprite_cover cover = sprite_cover::blended;
  int32_t even_alpha = 255;  // the one alpha of an even sprite
};
std::vector<sprite> sprites;

struct png_source {
  const unsigned char* data;
  std::size_t size, pos;
};

// A bad file just fails to load; libpng need not say so on stderr.
void png_error_quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_quiet(png_structp, png_const_charp) {}

void png_read_memory(png_structp png, png_bytep out, png_size_t length) {
  auto* src = static_cast<png_source*>(png_get_io_ptr(png));
  if (src->size - src->pos < length) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, length);
  src->pos += length;
}

struct decoded_image {
  std::vector<unsigned char> pixels;  // 8-bit RGBA
  std::vector<png_bytep> rows;
  int32_t width = 0, height = 0;
  bool had_alpha = false;
};

// False when the data is no readable PNG. Everything libpng's jump may skip
// lives in *out, in the caller's frame, so nothing here is left half made.
bool png_decode(const std::vector<unsigned char>& file, decoded_image* out) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_quiet,
                                               png_warning_quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  png_source src{file.data(), file.size(), 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, png_read_memory);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int color_type = png_get_color_type(png, info);
  out->had_alpha =
      (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_strip_16(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  out->pixels.resize(static_cast<std::size_t>(w) * h * 4);
  out->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    out->rows[y] = out->pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, out->rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out->width = static_cast<int32_t>(w);
  out->height = static_cast<int32_t>(h);
  return true;
}

void sprite_free(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(sprites.size())) return;
  sprite& s = sprites[static_cast<std::size_t>(n)];
  if (s.texture && g_sdl_renderer) SDL_DestroyTexture(s.texture);
  s = sprite{};
}
}  // namespace

void sprite_init() { sprites.clear(); }
void image_use_png_decoder() {}

int32_t sprite_load(int32_t n, const std::string& path, int32_t flags) {
  seam_record("sprite_load %d %s", n, path.c_str());
  if (n < 0 || n >= sprite_number_limit) return 0;
  sprite_free(n);
  // Textures belong to the screen: nothing to load them into before it opens.
  if (!g_sdl_renderer) return 0;
  std::vector<unsigned char> file;
  if (!file_read_regular(path, file)) return 0;
  decoded_image image;
  if (!png_decode(file, &image)) return 0;
  std::vector<unsigned char>& pixels = image.pixels;
  const int32_t width = image.width, height = image.height;
  // Without alpha of its own, exact black is the transparent colour.
  if (!(flags & sprite_flag_alpha) || !image.had_alpha) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      bool black = pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
      pixels[i + 3] = black ? 0 : 0xff;
    }
  }
  // ARGB8888 words: the software renderer's fast blitters take that format,
  // the byte order RGBA falls to its slow per-pixel path.
  std::vector<std::uint32_t> argb(pixels.size() / 4);
  bool even = true;
  const unsigned char first_alpha = pixels.empty() ? 0 : pixels[3];
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const unsigned char* p = &pixels[i * 4];
    argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
              (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
    even = even && p[3] == first_alpha;
  }
  sprite_cover cover = sprite_cover::blended;
  if (even) {
    cover = first_alpha == 0      ? sprite_cover::invisible
            : first_alpha == 0xff ? sprite_cover::opaque
                                  : sprite_cover::even;
  }
  // Opaque and even sprites keep their colours only (the window's own
  // format, so an opaque one is copied row by row); an even one's alpha
  // becomes its opacity.
  const bool colours_only = cover == sprite_cover::opaque || cover == sprite_cover::even;
  SDL_Texture* texture = SDL_CreateTexture(
      g_sdl_renderer, colours_only ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
      SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return 0;
  SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (static_cast<std::size_t>(n) >= sprites.size()) sprites.resize(static_cast<std::size_t>(n) + 1);
  sprites[static_cast<std::size_t>(n)] = sprite{texture, width, height, cover, first_alpha};
  return 1;
}

void sprite_draw_alpha(int32_t n, int32_t x, int32_t y, int32_t alpha) {
  if (!g_sdl_renderer || n < 0 || n >= static_cast<int32_t>(sprites.size())) return;
  const sprite& s = sprites[static_cast<std::size_t>(n)];
  if (!s.texture || alpha <= 0 || s.cover == sprite_cover::invisible) return;
  int32_t opacity = alpha > 255 ? 255 : alpha;
  if (s.cover == sprite_cover::even) opacity = (opacity * s.even_alpha + 127) / 255;
  if (opacity == 0) return;
  // An opaque sprite at full opacity is a plain copy, the same pixels as a blend.
  SDL_SetTextureBlendMode(s.texture, s.cover == sprite_cover::opaque && opacity == 255
                                         ? SDL_BLENDMODE_NONE
                                         : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(s.texture, static_cast<Uint8>(opacity));
  SDL_Rect dst{x, y, s.width, s.height};
  SDL_RenderCopy(g_sdl_renderer, s.texture, nullptr, &dst);
}

void sprite_free_all() {
  for (int32_t n = 0; n < static_cast<int32_t>(sprites.size()); ++n) sprite_free(n);
  sprites.clear();
}

void sprite_textures_release() { sprite_free_all(); }
