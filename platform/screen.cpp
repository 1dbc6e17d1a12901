// The game screen over SDL2: the window or full screen, its renderer, the
// flip with its frame pacing, and the event pump.
#include "platform/screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/frame_pacing.h"
#include "platform/screen_events.h"
#include "platform/screen_internal.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "platform/window.h"

namespace {
using clock_type = std::chrono::steady_clock;

// Environment variable naming a file that gets, when the screen closes, the
// frames shown after the first and the microseconds they took.
constexpr const char* frame_stats_variable = "VELMORA_FRAME_STATS";

int32_t frame_ms = 0;
frame_deadline deadline;
int32_t flip_count = 0;
std::string fallback_title;
bool seam_open_fails = false;
// Full screen draws the frame here at its own size; each flip scales the
// whole of it to the monitor at once, so tiles meet without seams.
SDL_Texture* frame_texture = nullptr;
// Frames since the screen opened and when the first and last flip returned.
int32_t screen_flips = 0;
clock_type::time_point first_flip_return, last_flip_return;
// Copy of the frame the last flip showed (test seam only); benchmarks turn
// the copy off to leave its cost out.
std::vector<std::uint32_t> shown_frame;
bool shown_frame_kept = true;

// True when the renderer just made draws through a GL that rasterises on
// the CPU (llvmpipe and its kin, what a machine without a GPU offers).
bool renderer_gl_on_cpu() {
  if (!SDL_GL_GetCurrentContext()) return false;
  using gl_get_string = const unsigned char* (*)(unsigned int);
  constexpr unsigned int gl_renderer = 0x1F01;
  auto get_string = reinterpret_cast<gl_get_string>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const unsigned char* name = get_string(gl_renderer);
  if (!name) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (text.find(cpu) != std::string::npos) return true;
  return false;
}

// Under the seam the pixels must be readable, so always the software
// renderer; elsewhere the GPU where there is one.
SDL_Renderer* renderer_create(SDL_Window* window, bool vsync) {
  if (seam_enabled()) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  // A GL emulated on the CPU spends several times what SDL's own software
  // renderer does on a frame of many small sprites; the latter then draws
  // straight into the window's memory, not through a GL texture.
  if (r && renderer_gl_on_cpu()) {
    SDL_DestroyRenderer(r);
    r = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return r;
}

std::int64_t clock_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now().time_since_epoch()).count();
}

void frame_stats_write() {
  const char* path = std::getenv(frame_stats_variable);
  if (!path || !*path || screen_flips < 2) return;
  std::FILE* out = std::fopen(path, "w");
  if (!out) return;
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(last_flip_return - first_flip_return);
  std::fprintf(out, "%d %lld\n", screen_flips - 1, static_cast<long long>(us.count()));
  std::fclose(out);
}

void screen_close() {
  if (g_sdl_renderer) frame_stats_write();
  screen_flips = 0;
  sprite_textures_release();
  draw_textures_release();
  // Someone may have shut SDL down already, taking window and renderer along.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (frame_texture) SDL_DestroyTexture(frame_texture);
    if (g_sdl_renderer) SDL_DestroyRenderer(g_sdl_renderer);
    if (g_sdl_window) SDL_DestroyWindow(g_sdl_window);
  }
  frame_texture = nullptr;
  g_sdl_renderer = nullptr;
  g_sdl_window = nullptr;
  g_screen_width = g_screen_height = 0;
  g_screen_full = false;
  shown_frame.clear();
}

int32_t screen_fail(const std::string& why) {
  g_screen_failure = why.empty() ? "no reason given" : why;
  return 0;
}

// The frame's own target for full screen; without target textures the
// renderer scales every draw instead, seams and all.
void frame_texture_create(SDL_Window* window, SDL_Renderer* renderer, int32_t width, int32_t height) {
  // In the window's own format the software renderer scales by copying rows
  // of pixels instead of converting each one.
  Uint32 format = SDL_GetWindowPixelFormat(window);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
    format = SDL_PIXELFORMAT_ARGB8888;
  frame_texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (frame_texture && SDL_SetRenderTarget(renderer, frame_texture) == 0) {
    SDL_SetTextureBlendMode(frame_texture, SDL_BLENDMODE_NONE);
    return;
  }
  if (frame_texture) SDL_DestroyTexture(frame_texture);
  frame_texture = nullptr;
  SDL_RenderSetLogicalSize(renderer, width, height);
}

int32_t screen_finish_open(SDL_Window* window, int32_t width, int32_t height, bool full, bool vsync) {
  if (!window) return screen_fail(SDL_GetError());
  SDL_Renderer* renderer = renderer_create(window, vsync);
  if (!renderer) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    return screen_fail(why);
  }
  if (full) frame_texture_create(window, renderer, width, height);
  g_sdl_window = window;
  g_sdl_renderer = renderer;
  g_screen_width = width;
  g_screen_height = height;
  g_screen_full = full;
  if (seam_enabled()) shown_frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  mouse_screen_opened();
  g_screen_failure.clear();
  return 1;
}

// Where the frame lands in an output of ow x oh: as large as fits, its
// shape kept, centred.
SDL_Rect letterbox(int ow, int oh) {
  if (ow <= 0 || oh <= 0) return {0, 0, g_screen_width, g_screen_height};
  const std::int64_t w = g_screen_width, h = g_screen_height;
  SDL_Rect r{0, 0, ow, oh};
  if (ow * h > oh * w) r.w = static_cast<int>(w * oh / h);
  else r.h = static_cast<int>(h * ow / w);
  r.x = (ow - r.w) / 2;
  r.y = (oh - r.h) / 2;
  return r;
}

void frame_present() {
  if (!frame_texture) {
    SDL_RenderPresent(g_sdl_renderer);
    return;
  }
  Uint8 red, green, blue, alpha;
  SDL_GetRenderDrawColor(g_sdl_renderer, &red, &green, &blue, &alpha);
  SDL_SetRenderTarget(g_sdl_renderer, nullptr);
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(g_sdl_renderer, &ow, &oh) != 0) ow = oh = 0;
  const SDL_Rect to = letterbox(ow, oh);
  // Only the bars beside the frame are cleared: the copy covers the rest.
  const SDL_Rect bars[] = {{0, 0, to.x, oh},
                           {to.x + to.w, 0, ow - to.x - to.w, oh},
                           {0, 0, ow, to.y},
                           {0, to.y + to.h, ow, oh - to.y - to.h}};
  SDL_SetRenderDrawColor(g_sdl_renderer, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(g_sdl_renderer, &bar);
  SDL_RenderCopy(g_sdl_renderer, frame_texture, nullptr, &to);
  SDL_RenderPresent(g_sdl_renderer);
  SDL_SetRenderTarget(g_sdl_renderer, frame_texture);
  SDL_SetRenderDrawColor(g_sdl_renderer, red, green, blue, alpha);
}

// Sleeps until the frame's deadline, never spinning.
void frame_pace() {
  const std::int64_t due = frame_pacing_next(deadline, clock_us(), static_cast<std::int64_t>(frame_ms) * 1000);
  if (seam_enabled() || frame_ms <= 0) return;
  const auto until = clock_type::time_point(std::chrono::microseconds(due));
  while (clock_type::now() < until) std::this_thread::sleep_until(until);
}
}  // namespace

const std::string& screen_failure() { return g_screen_failure; }

void seam_screen_open_fails(bool fails) { seam_open_fails = fails; }

void screen_set_fallback_title(const std::string& title) { fallback_title = title; }

int32_t screen_open(int32_t width, int32_t height, int32_t depth, const std::string& title, int32_t flip_mode) {
  seam_record("screen_open %d %d %d %s %d", width, height, depth, title.c_str(), flip_mode);
  screen_close();
  if (seam_enabled() && seam_open_fails) return screen_fail("the display refuses a screen");
  if (width <= 0 || height <= 0) return screen_fail("no screen of that size");
  if (!screen_video_init()) return 0;
  fallback_title = title;
  // Desktop full screen: no real mode switch, so the desktop is left as it
  // was. Placed over the whole monitor already, which is all a display
  // without a window manager will do.
  SDL_Rect bounds{0, 0, width, height};
  SDL_GetDisplayBounds(screen_display_at_origin(), &bounds);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  return screen_finish_open(window, width, height, true, flip_mode == screen_flip_vsync);
}

int32_t screen_open_windowed(std::intptr_t handle, int32_t x, int32_t y, int32_t width, int32_t height) {
  seam_record("screen_open_windowed %d %d %d %d", x, y, width, height);
  screen_close();
  if (seam_enabled() && seam_open_fails) return screen_fail("the display refuses a screen");
  if (width <= 0 || height <= 0) return screen_fail("no screen of that size");
  if (!screen_video_init()) return 0;
  window_info info;
  int32_t left = 0, top = 0;
  std::string title = fallback_title;
  if (handle != 0 && window_get_info(handle, info)) {
    left = info.x;
    top = info.y;
    if (!info.title.empty()) title = info.title;
    // The SDL window stands in for the toolkit's, which is never shown.
    window_native_hide(handle);
  }
  fallback_title = title;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), left + x, top + y, width, height, SDL_WINDOW_SHOWN);
  return screen_finish_open(window, width, height, false, true);
}

void screen_set_frame_rate(int32_t fps) { frame_ms = fps > 0 ? 1000 / fps : 0; }

void screen_flip() {
  if (g_sdl_renderer) {
    // The rect keeps the copy inside the buffer whatever the output size.
    SDL_Rect whole{0, 0, g_screen_width, g_screen_height};
    if (seam_enabled() && shown_frame_kept && !shown_frame.empty())
      SDL_RenderReadPixels(g_sdl_renderer, &whole, SDL_PIXELFORMAT_ARGB8888, shown_frame.data(), g_screen_width * 4);
    frame_present();
  }
  ++flip_count;
  // It sleeps even without a screen so a loop never spins.
  frame_pace();
  last_flip_return = clock_type::now();
  if (screen_flips++ == 0) first_flip_return = last_flip_return;
}

void screen_clear(int32_t color) {
  if (!g_sdl_renderer) return;
  color_set(color);
  SDL_RenderClear(g_sdl_renderer);
}

std::intptr_t screen_output() { return reinterpret_cast<std::intptr_t>(g_sdl_renderer); }

void screen_end() {
  screen_close();
  screen_video_quit();
  screen_events_forget();
}

void screen_before_message_box() {
  if (!g_sdl_window || !g_screen_full) return;
  SDL_SetWindowFullscreen(g_sdl_window, 0);
  g_screen_full = false;
  mouse_apply();
  screen_events_poll();
}

std::uint32_t seam_screen_pixel(int32_t x, int32_t y, bool back) {
  if (!g_sdl_renderer || x < 0 || y < 0 || x >= g_screen_width || y >= g_screen_height) return 0;
  if (!back) {
    if (shown_frame.empty()) return 0;
    return shown_frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(g_screen_width) +
                       static_cast<std::size_t>(x)] &
           0xffffff;
  }
  std::uint32_t pixel = 0;
  SDL_Rect rect{x, y, 1, 1};
  SDL_RenderReadPixels(g_sdl_renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel & 0xffffff;
}

int32_t seam_screen_flips() { return flip_count; }

void seam_screen_output_resize(int32_t width, int32_t height) {
  if (!g_sdl_window || width <= 0 || height <= 0) return;
  SDL_SetWindowFullscreen(g_sdl_window, 0);
  SDL_SetWindowSize(g_sdl_window, width, height);
  screen_events_poll();
}

std::uint32_t seam_screen_output_pixel(int32_t x, int32_t y) {
  if (!g_sdl_window) return 0;
  SDL_Surface* out = SDL_GetWindowSurface(g_sdl_window);
  if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h) return 0;
  std::uint32_t pixel = 0;
  const auto* row = static_cast<const Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
  if (SDL_ConvertPixels(1, 1, out->format->format, row + x * out->format->BytesPerPixel, 4, SDL_PIXELFORMAT_ARGB8888,
                        &pixel, 4) != 0)
    return 0;
  return pixel & 0xffffff;
}

void seam_screen_keep_frames(bool keep) { shown_frame_kept = keep; }

seam_screen_info seam_screen_describe() {
  seam_screen_info info;
  if (!g_sdl_window) return info;
  info.open = true;
  info.full = (SDL_GetWindowFlags(g_sdl_window) & SDL_WINDOW_FULLSCREEN) != 0;
  info.pointer_visible = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  SDL_GetWindowPosition(g_sdl_window, &info.x, &info.y);
  SDL_GetWindowSize(g_sdl_window, &info.width, &info.height);
  info.title = SDL_GetWindowTitle(g_sdl_window);
  return info;
}
