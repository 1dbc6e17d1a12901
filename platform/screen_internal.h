// What the screen shares with the sprites, the text drawing, the keyboard,
// the mouse and the desktop: the SDL window and renderer and their upkeep.
#pragma once
#include <SDL.h>

#include <cstdint>

// Null until a screen is open.
extern SDL_Window* g_sdl_window;
extern SDL_Renderer* g_sdl_renderer;
// Size of the screen the game draws on (1024 x 768 in full screen).
extern std::int32_t g_screen_width;
extern std::int32_t g_screen_height;
extern bool g_screen_full;

// Starts SDL's video on first use (the offscreen driver under the test seam).
bool screen_video_init();
// SDL's number of the monitor holding (0, 0), else 0.
int screen_display_at_origin();
// Takes in SDL's pending events: key levels update, the close button is
// remembered for screen_pump_events.
void screen_events_poll();

// True unless the renderer scales what is drawn (to a monitor's size).
inline bool screen_unscaled() {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(g_sdl_renderer, &sx, &sy);
  return sx == 1 && sy == 1;
}

// Textures live in the renderer; these drop them before it goes.
void sprite_textures_release();
void draw_textures_release();

// A new full screen captures the pointer afresh.
void mouse_screen_opened();
// Pointer capture applied again, as after leaving full screen.
void mouse_apply();
