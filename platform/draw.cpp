// 2D drawing on the screen: texts in the desktop's UI font (Pango + Cairo),
// each distinct text rendered once to an alpha mask and coloured at draw
// time, outlined texts, and single pixels.
#include "platform/draw.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/draw_seam.h"
#include "platform/numbers.h"
#include "platform/screen_internal.h"
#include "platform/seam.h"

namespace {
constexpr int32_t color_black = 0;
// The game's texts include changing numbers; old ones make room.
constexpr std::size_t text_cache_limit = 512;
constexpr double text_dpi = 96.0;

struct text_mask {
  // White, the text's coverage as alpha, cut to the pixels with ink: the
  // rest of the box would blend nothing into the screen.
  SDL_Texture* texture = nullptr;
  int32_t ink_x = 0, ink_y = 0, ink_width = 0, ink_height = 0;  // within the box
  int32_t width = 0, height = 0;                                // the text's box
  // The ink's coverage with a zero border of outline_reach pixels, row by
  // row, for blending an outlined text straight into the screen's memory.
  std::vector<std::uint8_t> ink;
  std::uint64_t last_use = 0;
};

// An outlined text is its mask in the outline colour at each of these
// offsets (left, then clockwise round it), then in its own colour on top.
constexpr int32_t outline_copies = 8;
constexpr int32_t outline[outline_copies][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
constexpr int32_t outline_reach = 2;  // an offset of 1 read from either side

// Past this a position no longer converts exactly into the renderer's
// float coordinates; such a text is far off the screen anyway.
constexpr std::int64_t exact_position_limit = std::int64_t{1} << 24;

bool drawing = false;
bool direct_allowed = true;
int32_t draw_mode = draw_mode_filled;
int32_t draw_back = color_black;
std::uint64_t use_clock = 0;
std::unordered_map<std::string, text_mask> text_cache;

cairo_surface_t* measure_surface = nullptr;
cairo_t* measure_cairo = nullptr;
PangoLayout* layout = nullptr;

// The desktop's font when GTK already has a display; never opens one.
// Tests always get the same font, so their frames do not depend on the desktop.
std::string ui_font_name() {
  std::string name = "Sans 10";
  if (seam_enabled()) return name;
  GdkDisplay* display = gdk_display_manager_get_default_display(gdk_display_manager_get());
  if (!display) return name;
  GtkSettings* settings = gtk_settings_get_for_screen(gdk_display_get_default_screen(display));
  if (!settings) return name;
  gchar* font = nullptr;
  g_object_get(settings, "gtk-font-name", &font, nullptr);
  if (font && *font) name = font;
  g_free(font);
  return name;
}

bool layout_ready() {
  if (layout) return true;
  measure_surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  measure_cairo = cairo_create(measure_surface);
  layout = pango_cairo_create_layout(measure_cairo);
  if (!layout) return false;
  PangoContext* context = pango_layout_get_context(layout);
  pango_cairo_context_set_resolution(context, text_dpi);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoFontDescription* font = pango_font_description_from_string(ui_font_name().c_str());
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_context_changed(layout);
  return true;
}

void cache_make_room() {
  if (text_cache.size() < text_cache_limit) return;
  auto oldest = text_cache.begin();
  for (auto it = text_cache.begin(); it != text_cache.end(); ++it)
    if (it->second.last_use < oldest->second.last_use) oldest = it;
  if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
  text_cache.erase(oldest);
}

// Renders the text once into a mask texture; an empty texture for a text
// that shows nothing.
text_mask text_render(const std::string& text) {
  text_mask mask;
  if (!layout_ready()) return mask;
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  } else {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  mask.width = width;
  mask.height = height;
  if (width <= 0 || height <= 0) return mask;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  pango_cairo_update_layout(cr, layout);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  pango_cairo_show_layout(cr, layout);
  cairo_surface_flush(surface);
  const unsigned char* coverage = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char a = coverage[y * stride + x];
      pixels[static_cast<std::size_t>(y) * width + x] = (static_cast<std::uint32_t>(a) << 24) | 0xffffffu;
      if (a == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (x1 < 0) return mask;  // a text of blanks only: just its box
  mask.ink_x = x0;
  mask.ink_y = y0;
  mask.ink_width = x1 - x0 + 1;
  mask.ink_height = y1 - y0 + 1;
  const int32_t ink_stride = mask.ink_width + 2 * outline_reach;
  mask.ink.assign(static_cast<std::size_t>(ink_stride) * (mask.ink_height + 2 * outline_reach), 0);
  for (int32_t y = 0; y < mask.ink_height; ++y)
    for (int32_t x = 0; x < mask.ink_width; ++x)
      mask.ink[static_cast<std::size_t>(y + outline_reach) * ink_stride + x + outline_reach] =
          static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(y + y0) * width + x + x0] >> 24);

  mask.texture = SDL_CreateTexture(g_sdl_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (mask.texture) {
    SDL_UpdateTexture(mask.texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(mask.texture, SDL_BLENDMODE_BLEND);
  }
  return mask;
}

const text_mask& text_lookup(const std::string& text) {
  auto it = text_cache.find(text);
  if (it == text_cache.end()) {
    cache_make_room();
    it = text_cache.emplace(text, text_render(text)).first;
  }
  it->second.last_use = ++use_clock;
  return it->second;
}
}  // namespace

void draw_init() {
  drawing = false;
  draw_mode = draw_mode_filled;
  draw_back = color_black;
}

int32_t draw_start(std::intptr_t output) {
  // Drawing goes straight to the renderer in call order, so whatever was
  // drawn before lies under it.
  drawing = output != 0 && output == reinterpret_cast<std::intptr_t>(g_sdl_renderer);
  draw_mode = draw_mode_filled;
  draw_back = color_black;
  return drawing ? 1 : 0;
}

void draw_stop() { drawing = false; }

void draw_set_mode(int32_t mode) { draw_mode = mode; }

int32_t draw_text_colors(int32_t x, int32_t y, const std::string& text, int32_t front, int32_t back) {
  if (!drawing || !g_sdl_renderer || text.empty()) return x;
  const text_mask& mask = text_lookup(text);
  if (draw_mode == draw_mode_filled && mask.width > 0) {
    SDL_Rect box{x, y, mask.width, mask.height};
    SDL_SetRenderDrawBlendMode(g_sdl_renderer, SDL_BLENDMODE_NONE);
    color_set(back);
    SDL_RenderFillRect(g_sdl_renderer, &box);
  }
  if (mask.texture) {
    SDL_SetTextureColorMod(mask.texture, static_cast<Uint8>(color_red(front)), static_cast<Uint8>(color_green(front)),
                           static_cast<Uint8>(color_blue(front)));
    // Unscaled, only the ink is blended; scaled to a monitor, the whole
    // box, as the scaling rounds the ink's place otherwise. Far off the
    // screen the ink's place would not fit in an int.
    const std::int64_t ink_x = std::int64_t{x} + mask.ink_x, ink_y = std::int64_t{y} + mask.ink_y;
    if (!screen_unscaled()) {
      SDL_Rect dst{x, y, mask.width, mask.height};
      SDL_RenderCopy(g_sdl_renderer, mask.texture, nullptr, &dst);
    } else if (ink_x <= INT32_MAX && ink_y <= INT32_MAX) {
      SDL_Rect src{mask.ink_x, mask.ink_y, mask.ink_width, mask.ink_height};
      SDL_Rect dst{static_cast<int>(ink_x), static_cast<int>(ink_y), mask.ink_width, mask.ink_height};
      SDL_RenderCopy(g_sdl_renderer, mask.texture, &src, &dst);
    }
  }
  // A text placed far right by a damaged level must not overflow the sum.
  return clamp_add(x, mask.width);
}

int32_t draw_text(int32_t x, int32_t y, const std::string& text, int32_t front) {
  return draw_text_colors(x, y, text, front, draw_back);
}

namespace {

// The window's surface when it is what the renderer draws into and its
// blend can be repeated here exactly: SDL's software renderer, unscaled,
// unclipped, on 32-bit pixels; null otherwise.
SDL_Surface* direct_target() {
  // The blend arithmetic repeated here is that of the SDL release checked
  // against it; another may round differently.
  static const bool known_blend = [] {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return linked.major == 2 && linked.minor == 26;
  }();
  if (!known_blend || !direct_allowed || !g_sdl_window || SDL_GetRenderTarget(g_sdl_renderer) || !screen_unscaled() ||
      SDL_RenderIsClipEnabled(g_sdl_renderer))
    return nullptr;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(g_sdl_renderer, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0)
    return nullptr;
  SDL_Rect view;
  SDL_RenderGetViewport(g_sdl_renderer, &view);
  int width = 0, height = 0;
  if (view.x != 0 || view.y != 0 || SDL_GetRendererOutputSize(g_sdl_renderer, &width, &height) != 0) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(g_sdl_window);
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->w != width || surface->h != height)
    return nullptr;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  return surface;
}

// SDL's blend of a white mask pixel of coverage a, colour-modulated by c,
// over a pixel d, per channel: c * a / 255 + (255 - a) * d / 255, the alpha
// channel as one of c = 255 (the formula also gives SDL's results for a of
// 0 and 255). Worked on eight pixels at once in 16-bit lanes, each product
// below 65536; on a surface without alpha SDL writes that byte as 0.
using u8x8 = std::uint8_t __attribute__((vector_size(8)));
using u16x8 = std::uint16_t __attribute__((vector_size(16)));
using u32x8 = std::uint32_t __attribute__((vector_size(32)));
constexpr int32_t run = 8;  // pixels blended together

// x / 255 in every lane, exact for x up to 255 * 255: as x * 0x8081 >> 23
// where the processor multiplies lanes into their high halves.
#if defined(__SSE2__)
inline u16x8 div255(u16x8 x) {
  return reinterpret_cast<u16x8>(
      _mm_srli_epi16(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x), _mm_set1_epi16(static_cast<short>(0x8081))), 7));
}
#else
inline u16x8 div255(u16x8 x) { return (x + 1 + (x >> 8)) >> 8; }
#endif

struct blend_colour {
  std::uint16_t channel[4];  // 255 alpha, red, green, blue
};

// Eight pixels under the outline copies and then, if draws says so, the
// front, in that order; cover holds each draw's eight mask values. Without
// alpha in the surface its lane is left out; a black outline adds nothing
// of its own colour.
template <int32_t draws, bool alpha, bool dark>
inline void blend_run(std::uint32_t* pixels, const std::uint8_t* const* cover, const blend_colour* colour) {
  constexpr int32_t first = alpha ? 0 : 1;
  u32x8 p;
  std::memcpy(&p, pixels, sizeof p);
  u16x8 ch[4] = {__builtin_convertvector(p >> 24, u16x8), __builtin_convertvector((p >> 16) & 0xff, u16x8),
                 __builtin_convertvector((p >> 8) & 0xff, u16x8), __builtin_convertvector(p & 0xff, u16x8)};
  for (int32_t k = 0; k < draws; ++k) {
    u8x8 m;
    std::memcpy(&m, cover[k], sizeof m);
    const u16x8 a = __builtin_convertvector(m, u16x8);
    const u16x8 rest = 255 - a;
    if (dark && k < outline_copies) {
      if (alpha) ch[0] = a + div255(ch[0] * rest);
      for (int32_t c = 1; c < 4; ++c) ch[c] = div255(ch[c] * rest);
    } else {
      for (int32_t c = first; c < 4; ++c) ch[c] = div255(colour[k].channel[c] * a) + div255(ch[c] * rest);
    }
  }
  p = (__builtin_convertvector(ch[1], u32x8) << 16) | (__builtin_convertvector(ch[2], u32x8) << 8) |
      __builtin_convertvector(ch[3], u32x8);
  if (alpha) p |= __builtin_convertvector(ch[0], u32x8) << 24;
  std::memcpy(pixels, &p, sizeof p);
}

// The outline copies and then, if draws says so, the front, blended into
// the surface pixel by pixel in that order: the pixels SDL's draws one
// after another would leave.
template <int32_t draws, bool alpha, bool dark>
void outlined_blend(SDL_Surface* surface, const text_mask& mask, std::int64_t x, std::int64_t y,
                    const blend_colour* colour) {
  const std::int64_t left = x + mask.ink_x - 1, top = y + mask.ink_y - 1;
  const std::int64_t x0 = std::max<std::int64_t>(left, 0);
  const std::int64_t y0 = std::max<std::int64_t>(top, 0);
  const std::int64_t x1 = std::min<std::int64_t>(left + mask.ink_width + 2, surface->w);
  const std::int64_t y1 = std::min<std::int64_t>(top + mask.ink_height + 2, surface->h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t kept = alpha ? 0xffffffffu : 0xffffffu;
  const std::int64_t stride = mask.ink_width + 2 * outline_reach;
  std::int64_t shift[outline_copies + 1];
  for (int32_t k = 0; k < outline_copies; ++k) shift[k] = -std::int64_t{outline[k][1]} * stride - outline[k][0];
  shift[outline_copies] = 0;
  for (std::int64_t py = y0; py < y1; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + py * surface->pitch);
    // The front's ink under (x0, py); the border makes every copy's
    // neighbour readable.
    const std::uint8_t* base =
        mask.ink.data() + (py - top - 1 + outline_reach) * stride + (x0 - left - 1 + outline_reach);
    std::int64_t px = x0;
    for (; px + run <= x1; px += run, base += run) {
      const std::uint8_t* cover[draws];
      std::uint64_t any = 0;
      for (int32_t k = 0; k < draws; ++k) {
        cover[k] = base + shift[k];
        std::uint64_t m;
        std::memcpy(&m, cover[k], sizeof m);
        any |= m;
      }
      if (any != 0) {
        blend_run<draws, alpha, dark>(row + px, cover, colour);
      } else if (!alpha) {
        for (int32_t i = 0; i < run; ++i) row[px + i] &= kept;
      }
    }
    if (px == x1) continue;
    // The last few pixels through a run padded with no ink, which leaves
    // the padding as it was.
    const std::int64_t n = x1 - px;
    std::uint32_t pixels[run] = {};
    std::uint8_t masks[draws][run] = {};
    const std::uint8_t* cover[draws];
    std::memcpy(pixels, row + px, static_cast<std::size_t>(n) * 4);
    for (int32_t k = 0; k < draws; ++k) {
      std::memcpy(masks[k], base + shift[k], static_cast<std::size_t>(n));
      cover[k] = masks[k];
    }
    blend_run<draws, alpha, dark>(pixels, cover, colour);
    std::memcpy(row + px, pixels, static_cast<std::size_t>(n) * 4);
  }
}

blend_colour colour_of(int32_t color) {
  return {{255, static_cast<std::uint16_t>(color_red(color) & 0xff),
           static_cast<std::uint16_t>(color_green(color) & 0xff),
           static_cast<std::uint16_t>(color_blue(color) & 0xff)}};
}

// White draws through another of SDL's blends, which is left to SDL.
bool modulated(const blend_colour& c) { return (c.channel[1] & c.channel[2] & c.channel[3]) != 0xff; }
}  // namespace

int32_t draw_text_outlined(int32_t x, int32_t y, const std::string& text, int32_t outline_color, int32_t front) {
  if (!drawing || !g_sdl_renderer || text.empty()) return x;
  const text_mask& mask = text_lookup(text);
  const blend_colour edge = colour_of(outline_color), face = colour_of(front);
  SDL_Surface* surface = nullptr;
  if (draw_mode == draw_mode_transparent && mask.texture && !mask.ink.empty() && modulated(edge) &&
      std::abs(std::int64_t{x}) < exact_position_limit && std::abs(std::int64_t{y}) < exact_position_limit)
    surface = direct_target();
  if (!surface) {
    // Held sums: the outline's offsets cannot overflow (such a text is off screen).
    for (const auto& d : outline) draw_text(clamp_add(x, d[0]), clamp_add(y, d[1]), text, outline_color);
    return draw_text(x, y, text, front);
  }
  blend_colour colour[outline_copies + 1];
  for (int32_t k = 0; k < outline_copies; ++k) colour[k] = edge;
  colour[outline_copies] = face;
  const bool face_here = modulated(face);
  // What was drawn before must be in the surface first.
  SDL_RenderFlush(g_sdl_renderer);
  const bool alpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  const bool dark = (edge.channel[1] | edge.channel[2] | edge.channel[3]) == 0;
  // Each case compiled on its own, so the per-pixel loop carries no choices.
  using blend = void (*)(SDL_Surface*, const text_mask&, std::int64_t, std::int64_t, const blend_colour*);
  static constexpr blend blends[2][2][2] = {
      {{outlined_blend<outline_copies, false, false>, outlined_blend<outline_copies, false, true>},
       {outlined_blend<outline_copies, true, false>, outlined_blend<outline_copies, true, true>}},
      {{outlined_blend<outline_copies + 1, false, false>, outlined_blend<outline_copies + 1, false, true>},
       {outlined_blend<outline_copies + 1, true, false>, outlined_blend<outline_copies + 1, true, true>}}};
  blends[face_here][alpha][dark](surface, mask, x, y, colour);
  if (!face_here) return draw_text(x, y, text, front);
  return clamp_add(x, mask.width);
}

void seam_draw_text_direct(bool allowed) { direct_allowed = allowed; }

void draw_plot(int32_t x, int32_t y, int32_t color) {
  if (!drawing || !g_sdl_renderer) return;
  SDL_SetRenderDrawBlendMode(g_sdl_renderer, SDL_BLENDMODE_NONE);
  color_set(color);
  SDL_RenderDrawPoint(g_sdl_renderer, x, y);
}

void draw_box(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
  if (!drawing || !g_sdl_renderer || width <= 0 || height <= 0) return;
  SDL_SetRenderDrawBlendMode(g_sdl_renderer, SDL_BLENDMODE_NONE);
  color_set(color);
  // Scaled to a monitor, points and boxes round differently: point by point.
  if (!screen_unscaled()) {
    for (int32_t j = 0; j < height; ++j)
      for (int32_t i = 0; i < width; ++i) SDL_RenderDrawPoint(g_sdl_renderer, x + i, y + j);
    return;
  }
  SDL_Rect box{x, y, width, height};
  SDL_RenderFillRect(g_sdl_renderer, &box);
}

void draw_textures_release() {
  seam_text_cache_clear();
  drawing = false;
}

void seam_text_cache_clear() {
  for (auto& entry : text_cache)
    if (entry.second.texture && g_sdl_renderer) SDL_DestroyTexture(entry.second.texture);
  text_cache.clear();
}

void vector_draw_init() {}

void vector_draw_end() {
  draw_textures_release();
  if (layout) g_object_unref(layout);
  if (measure_cairo) cairo_destroy(measure_cairo);
  if (measure_surface) cairo_surface_destroy(measure_surface);
  layout = nullptr;
  measure_cairo = nullptr;
  measure_surface = nullptr;
}
