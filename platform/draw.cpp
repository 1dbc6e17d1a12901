// 2D drawing on the screen: texts in the desktop's UI font (Pango + Cairo),
// each distinct text rendered once to an alpha mask and coloured at draw
// time, and single pixels.
#include "platform/draw.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/draw_seam.h"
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
  int32_t width = 0, height = 0;  // the text's box
  std::uint64_t last_use = 0;
};

bool drawing = false;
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

  mask.texture = SDL_CreateTexture(g_sdl_renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STATIC, width, height);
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

int32_t draw_text_colors(int32_t x, int32_t y, const std::string& text, int32_t front,
                         int32_t back) {
  if (!drawing || !g_sdl_renderer || text.empty()) return x;
  const text_mask& mask = text_lookup(text);
  if (draw_mode == draw_mode_filled && mask.width > 0) {
    SDL_Rect box{x, y, mask.width, mask.height};
    SDL_SetRenderDrawBlendMode(g_sdl_renderer, SDL_BLENDMODE_NONE);
    color_set(back);
    SDL_RenderFillRect(g_sdl_renderer, &box);
  }
  if (mask.texture) {
    SDL_SetTextureColorMod(mask.texture, static_cast<Uint8>(color_red(front)),
                           static_cast<Uint8>(color_green(front)),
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
      SDL_Rect dst{static_cast<int>(ink_x), static_cast<int>(ink_y), mask.ink_width,
                   mask.ink_height};
      SDL_RenderCopy(g_sdl_renderer, mask.texture, &src, &dst);
    }
  }
  // A text placed far right by a damaged level must not overflow the sum.
  return static_cast<int32_t>(std::clamp<std::int64_t>(std::int64_t{x} + mask.width, INT32_MIN, INT32_MAX));
}

int32_t draw_text(int32_t x, int32_t y, const std::string& text, int32_t front) {
  return draw_text_colors(x, y, text, front, draw_back);
}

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
