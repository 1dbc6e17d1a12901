// Mouse pointer: hidden and held in full screen, free once released.
#include "platform/mouse.h"

#include <string>

#include "platform/screen_internal.h"
#include "platform/seam.h"

namespace {
bool released = false;

bool pointer_captured() { return g_sdl_window && g_screen_full && !released; }
}  // namespace

void mouse_apply() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (pointer_captured()) {
    SDL_SetRelativeMouseMode(SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

void mouse_screen_opened() {
  released = false;
  mouse_apply();
}

void mouse_init() { released = false; }

std::int32_t mouse_examine() {
  if (!g_sdl_window) return 0;
  // Focus changes can bring the pointer back; hide it again.
  if (pointer_captured() && SDL_ShowCursor(SDL_QUERY) != SDL_DISABLE) mouse_apply();
  return 1;
}

void mouse_release(std::int32_t release) {
  seam_record("mouse_release %d", release);
  released = release != 0;
  mouse_apply();
}

void mouse_end() {
  released = true;
  mouse_apply();
}
