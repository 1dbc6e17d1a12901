// The game screen over SDL2: the window or full screen, its renderer, the
// flip with its frame pacing, and the event pump.
#include "platform/screen.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen_internal.h"
#include "platform/seam.h"
#include "platform/window.h"

SDL_Window* g_sdl_window = nullptr;
SDL_Renderer* g_sdl_renderer = nullptr;
std::int32_t g_screen_width = 0;
std::int32_t g_screen_height = 0;
bool g_screen_full = false;

namespace {
using clock_type = std::chrono::steady_clock;

// The toolkit window the full screen covers: the launcher, window 0.
constexpr int32_t launcher_window = 0;

bool video_started = false;
bool close_pressed = false;
int32_t frame_ms = 0;
bool flipped_once = false;
clock_type::time_point last_flip_return;
int32_t flip_count = 0;
std::string fallback_title;
// Copy of the frame the last flip showed (test seam only); benchmarks turn
// the copy off to leave its cost out.
std::vector<std::uint32_t> shown_frame;
bool shown_frame_kept = true;

std::string seam_text(const std::string& op, std::initializer_list<int32_t> values) {
  std::string line = op;
  for (int32_t v : values) line += " " + std::to_string(v);
  return line;
}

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

void screen_close() {
  sprite_textures_release();
  draw_textures_release();
  // Someone may have shut SDL down already, taking window and renderer along.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (g_sdl_renderer) SDL_DestroyRenderer(g_sdl_renderer);
    if (g_sdl_window) SDL_DestroyWindow(g_sdl_window);
  }
  g_sdl_renderer = nullptr;
  g_sdl_window = nullptr;
  g_screen_width = g_screen_height = 0;
  g_screen_full = false;
  shown_frame.clear();
}

int32_t screen_finish_open(SDL_Window* window, int32_t width, int32_t height, bool full,
                           bool vsync) {
  if (!window) return 0;
  SDL_Renderer* renderer = renderer_create(window, vsync);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return 0;
  }
  // Scaled to the monitor, letterboxed to keep the shape.
  if (full) SDL_RenderSetLogicalSize(renderer, width, height);
  g_sdl_window = window;
  g_sdl_renderer = renderer;
  g_screen_width = width;
  g_screen_height = height;
  g_screen_full = full;
  if (seam_enabled())
    shown_frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  mouse_screen_opened();
  return 1;
}

void color_set(int32_t color) {
  SDL_SetRenderDrawColor(g_sdl_renderer, static_cast<Uint8>(color & 0xff),
                         static_cast<Uint8>((color >> 8) & 0xff),
                         static_cast<Uint8>((color >> 16) & 0xff), 255);
}
}  // namespace

bool screen_video_init() {
  if (video_started && SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Tests render without any display.
  if (seam_enabled()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The software renderer's window surface in plain memory: otherwise
    // SDL backs it with a GL texture, emulated on the CPU, at every flip.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  video_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return video_started;
}

int screen_display_at_origin() {
  SDL_Point origin{0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&origin, &bounds)) return i;
  }
  return 0;
}

void screen_events_poll() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) close_pressed = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
      close_pressed = true;
  }
}

bool screen_pump_events() {
  screen_events_poll();
  bool pressed = close_pressed;
  close_pressed = false;
  return pressed;
}

void seam_screen_close_press() { close_pressed = true; }

void screen_set_fallback_title(const std::string& title) { fallback_title = title; }

int32_t screen_open(int32_t width, int32_t height, int32_t depth, const std::string& title,
                    int32_t flip_mode) {
  seam_record(seam_text("screen_open", {width, height, depth}) + " " + title + " " +
              std::to_string(flip_mode));
  screen_close();
  if (width <= 0 || height <= 0 || !screen_video_init()) return 0;
  fallback_title = title;
  // Desktop full screen: no real mode switch, so the desktop is left as it
  // was. Placed over the whole monitor already, which is all a display
  // without a window manager will do.
  SDL_Rect bounds{0, 0, width, height};
  SDL_GetDisplayBounds(screen_display_at_origin(), &bounds);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (!screen_finish_open(window, width, height, true, flip_mode == 1)) return 0;
  // The launcher stays open but is never serviced again: keep it off the
  // desktop rather than leave a window that stops answering behind us.
  window_native_hide(window_handle(launcher_window));
  return 1;
}

int32_t screen_open_windowed(std::intptr_t handle, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
  seam_record(seam_text("screen_open_windowed", {x, y, width, height}));
  screen_close();
  if (width <= 0 || height <= 0 || !screen_video_init()) return 0;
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
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), left + x, top + y, width, height, SDL_WINDOW_SHOWN);
  return screen_finish_open(window, width, height, false, true);
}

void screen_set_frame_rate(int32_t fps) { frame_ms = fps > 0 ? 1000 / fps : 0; }

void screen_flip() {
  if (g_sdl_renderer) {
    // The rect keeps the copy inside the buffer whatever the output size.
    SDL_Rect whole{0, 0, g_screen_width, g_screen_height};
    if (seam_enabled() && shown_frame_kept && !shown_frame.empty())
      SDL_RenderReadPixels(g_sdl_renderer, &whole, SDL_PIXELFORMAT_ARGB8888, shown_frame.data(),
                           g_screen_width * 4);
    SDL_RenderPresent(g_sdl_renderer);
  }
  ++flip_count;
  // More than frame_ms whole milliseconds after the previous return means
  // frame_ms + 1; it sleeps even without a screen so a loop never spins.
  if (!seam_enabled() && frame_ms > 0 && flipped_once) {
    const auto due = last_flip_return + std::chrono::milliseconds(frame_ms + 1);
    while (clock_type::now() < due) std::this_thread::sleep_until(due);
  }
  flipped_once = true;
  last_flip_return = clock_type::now();
}

void screen_clear(int32_t color) {
  if (!g_sdl_renderer) return;
  color_set(color);
  SDL_RenderClear(g_sdl_renderer);
}

std::intptr_t screen_output() { return reinterpret_cast<std::intptr_t>(g_sdl_renderer); }

void screen_end() {
  screen_close();
  if (video_started && SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started = false;
  close_pressed = false;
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
