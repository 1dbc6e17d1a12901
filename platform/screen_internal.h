// What the screen shares with the sprites, the text drawing, the keyboard,
// the mouse and the desktop: SDL's video, the window and renderer.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/text.h"

// Null until a screen is open.
extern SDL_Window* g_sdl_window;
extern SDL_Renderer* g_sdl_renderer;
// Size of the screen the game draws on (1024 x 768 in full screen).
extern std::int32_t g_screen_width;
extern std::int32_t g_screen_height;
extern bool g_screen_full;
// Why the last screen open or video start failed (screen_failure).
extern std::string g_screen_failure;

// The renderer draws in colour number color from now on, opaque.
inline void color_set(std::int32_t color) {
  SDL_SetRenderDrawColor(g_sdl_renderer, static_cast<Uint8>(color_red(color)), static_cast<Uint8>(color_green(color)),
                         static_cast<Uint8>(color_blue(color)), 255);
}

// Starts SDL's video on first use (the offscreen driver under the test seam);
// false, its reason kept for screen_failure, when it cannot start or finds
// only a driver that shows nothing.
bool screen_video_init();
// Ends SDL's video if screen_video_init started it.
void screen_video_quit();
// SDL's number of the monitor holding (0, 0), else 0.
int screen_display_at_origin();

// True unless the renderer scales what is drawn (to a monitor's size).
inline bool screen_unscaled() {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(g_sdl_renderer, &sx, &sy);
  return sx == 1 && sy == 1;
}

// Called by the screen, defined by the sprites, the text drawing and the
// mouse. Textures live in the renderer; these drop them before it goes.
void sprite_textures_release();
void draw_textures_release();

// A new full screen captures the pointer afresh.
void mouse_screen_opened();
// Pointer capture applied again, as after leaving full screen.
void mouse_apply();
