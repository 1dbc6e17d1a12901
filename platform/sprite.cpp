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

// A pair of sprites composed once: the under one's pixels with the middle
// one (if any) and the over one drawn on them, kept in the format of the target it was made for so that
// drawing it is a plain copy. Any load or free of a sprite empties the table.
struct sprite_pair {
  bool used = false;
  int32_t under = -1, middle = -1, over = -1;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Texture* texture = nullptr;  // null: could not be made, drawn as two
};
// Enough for every cell image under every shade; a pair that finds no room
// is drawn as its two sprites.
constexpr std::size_t pair_slots = 1024;
sprite_pair pairs[pair_slots];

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
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_quiet, png_warning_quiet);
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
  out->had_alpha = (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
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
  for (png_uint_32 y = 0; y < h; ++y) out->rows[y] = out->pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, out->rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out->width = static_cast<int32_t>(w);
  out->height = static_cast<int32_t>(h);
  return true;
}

// What the renderer draws on, and that target's pixel format.
SDL_Renderer* format_renderer = nullptr;
SDL_Texture* format_target = nullptr;
Uint32 format_of_target = SDL_PIXELFORMAT_UNKNOWN;

void pairs_clear() {
  for (sprite_pair& p : pairs) {
    if (p.texture && g_sdl_renderer) SDL_DestroyTexture(p.texture);
    p = sprite_pair{};
  }
  format_renderer = nullptr;
  format_target = nullptr;
  format_of_target = SDL_PIXELFORMAT_UNKNOWN;
}

void sprite_free(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(sprites.size())) return;
  sprite& s = sprites[static_cast<std::size_t>(n)];
  if (s.texture && g_sdl_renderer) SDL_DestroyTexture(s.texture);
  s = sprite{};
}
}  // namespace

void sprite_init() {
  pairs_clear();
  sprites.clear();
}
void image_use_png_decoder() {}

int32_t sprite_load(int32_t n, const std::string& path, int32_t flags) {
  seam_record("sprite_load %d %s", n, path.c_str());
  if (n < 0 || n >= sprite_number_limit) return 0;
  // Pairs made with the old image would show it still.
  pairs_clear();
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
    argb[i] =
        (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | std::uint32_t{p[2]};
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
  SDL_Texture* texture =
      SDL_CreateTexture(g_sdl_renderer, colours_only ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return 0;
  SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (static_cast<std::size_t>(n) >= sprites.size()) sprites.resize(static_cast<std::size_t>(n) + 1);
  sprites[static_cast<std::size_t>(n)] = sprite{texture, width, height, cover, first_alpha};
  return 1;
}

namespace {
const sprite* sprite_at(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(sprites.size())) return nullptr;
  const sprite& s = sprites[static_cast<std::size_t>(n)];
  return s.texture ? &s : nullptr;
}

// Queues one copy of the sprite at the opacity, clamped to 0..255.
void sprite_copy(const sprite& s, int32_t alpha, int32_t x, int32_t y) {
  if (alpha <= 0 || s.cover == sprite_cover::invisible) return;
  int32_t opacity = alpha > 255 ? 255 : alpha;
  if (s.cover == sprite_cover::even) opacity = (opacity * s.even_alpha + 127) / 255;
  if (opacity == 0) return;
  // An opaque sprite at full opacity is a plain copy, the same pixels as a blend.
  SDL_SetTextureBlendMode(s.texture,
                          s.cover == sprite_cover::opaque && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(s.texture, static_cast<Uint8>(opacity));
  SDL_Rect dst{x, y, s.width, s.height};
  SDL_RenderCopy(g_sdl_renderer, s.texture, nullptr, &dst);
}

// The pixel format of what the renderer draws on now: its target texture,
// or the window, whose surface the software renderer draws into.
Uint32 target_format() {
  if (SDL_Texture* target = SDL_GetRenderTarget(g_sdl_renderer)) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    return format;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(g_sdl_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    SDL_Surface* surface = SDL_GetWindowSurface(g_sdl_window);
    return surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  }
  return SDL_GetWindowPixelFormat(g_sdl_window);
}

// The target's format, looked up again only when the target changes.
Uint32 current_format() {
  SDL_Texture* now = SDL_GetRenderTarget(g_sdl_renderer);
  if (format_renderer != g_sdl_renderer || format_target != now || format_of_target == SDL_PIXELFORMAT_UNKNOWN) {
    format_renderer = g_sdl_renderer;
    format_target = now;
    format_of_target = target_format();
  }
  return format_of_target;
}

// Draws the pair into a texture of the target's format through the
// renderer itself, so every pixel comes out of the same blending as if the
// two were drawn on the screen. Null when the renderer cannot draw into
// textures.
SDL_Texture* pair_compose(const sprite& under, const sprite* middle, const sprite& over, Uint32 format) {
  if (format == SDL_PIXELFORMAT_UNKNOWN || !SDL_RenderTargetSupported(g_sdl_renderer)) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(g_sdl_renderer, format, SDL_TEXTUREACCESS_TARGET, under.width, under.height);
  if (!texture) return nullptr;
  SDL_Texture* screen_target = SDL_GetRenderTarget(g_sdl_renderer);
  if (SDL_SetRenderTarget(g_sdl_renderer, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  sprite_copy(under, 255, 0, 0);
  if (middle) sprite_copy(*middle, 255, 0, 0);
  sprite_copy(over, 255, 0, 0);
  SDL_SetRenderTarget(g_sdl_renderer, screen_target);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

// The composed pair for the target's format, made on first use; null when
// there is no room or it cannot be made.
SDL_Texture* pair_lookup(int32_t under_n, const sprite& under, int32_t middle_n, const sprite* middle, int32_t over_n,
                         const sprite& over) {
  const Uint32 format = current_format();
  const std::size_t start = (static_cast<std::size_t>(under_n) * 961u + static_cast<std::size_t>(middle_n) * 31u +
                             static_cast<std::size_t>(over_n)) %
                            pair_slots;
  for (std::size_t k = 0; k < pair_slots; ++k) {
    sprite_pair& p = pairs[(start + k) % pair_slots];
    if (p.used && (p.under != under_n || p.middle != middle_n || p.over != over_n)) continue;
    if (p.used && p.format == format) return p.texture;
    if (p.texture) SDL_DestroyTexture(p.texture);
    p = sprite_pair{true, under_n, middle_n, over_n, format, pair_compose(under, middle, over, format)};
    return p.texture;
  }
  return nullptr;
}
}  // namespace

void sprite_draw_alpha(int32_t n, int32_t x, int32_t y, int32_t alpha) {
  if (!g_sdl_renderer) return;
  if (const sprite* s = sprite_at(n)) sprite_copy(*s, alpha, x, y);
}

void sprite_draw_pair(int32_t under_n, int32_t over_n, int32_t x, int32_t y) {
  sprite_draw_layers(under_n, -1, over_n, x, y);
}

void sprite_draw_layers(int32_t under_n, int32_t middle_n, int32_t over_n, int32_t x, int32_t y) {
  if (!g_sdl_renderer) return;
  const sprite* under = sprite_at(under_n);
  const sprite* middle = sprite_at(middle_n);
  const sprite* over = sprite_at(over_n);
  if (middle && middle->cover == sprite_cover::invisible) middle = nullptr;
  if (over && over->cover == sprite_cover::invisible) over = nullptr;
  auto fits = [under](const sprite* s) { return !s || (s->width <= under->width && s->height <= under->height); };
  // Only an opaque under sprite that the others fit on decides every pixel
  // of the stack by itself, whatever lies below.
  if (under && over && under->cover == sprite_cover::opaque && fits(middle) && fits(over) && screen_unscaled()) {
    if (SDL_Texture* pair = pair_lookup(under_n, *under, middle ? middle_n : -1, middle, over_n, *over)) {
      SDL_Rect dst{x, y, under->width, under->height};
      SDL_RenderCopy(g_sdl_renderer, pair, nullptr, &dst);
      return;
    }
  }
  if (under) sprite_copy(*under, 255, x, y);
  if (middle) sprite_copy(*middle, 255, x, y);
  if (over) sprite_copy(*over, 255, x, y);
}

bool sprite_unscaled() { return g_sdl_renderer && screen_unscaled(); }

int32_t sprite_width(int32_t n) {
  const sprite* s = sprite_at(n);
  return s ? s->width : 0;
}

int32_t sprite_height(int32_t n) {
  const sprite* s = sprite_at(n);
  return s ? s->height : 0;
}

void sprite_free_all() {
  for (int32_t n = 0; n < static_cast<int32_t>(sprites.size()); ++n) sprite_free(n);
  pairs_clear();
  sprites.clear();
}

void sprite_textures_release() { sprite_free_all(); }
