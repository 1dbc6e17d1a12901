// Test seam: the open screen shown on a monitor of another size. The
// offscreen driver's only monitor is 1024 x 768, so the window leaves that
// full screen and takes the size itself; the renderer follows it.
#include "platform/seam_monitor.h"

#include "platform/screen_internal.h"

bool seam_screen_monitor(std::int32_t width, std::int32_t height) {
  if (!g_sdl_window || !g_sdl_renderer || width <= 0 || height <= 0) return false;
  SDL_SetWindowFullscreen(g_sdl_window, 0);
  SDL_SetWindowSize(g_sdl_window, width, height);
  SDL_PumpEvents();
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(g_sdl_renderer, &out_w, &out_h);
  return out_w == width && out_h == height;
}
