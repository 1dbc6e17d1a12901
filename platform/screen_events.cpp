// The game window's events from SDL, below both the screen and the
// toolkit's waits, which report the close button.
#include "platform/screen_events.h"

#include <SDL.h>

#include "platform/screen_seam.h"

namespace {
bool close_pressed = false;
}  // namespace

void screen_events_poll() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) close_pressed = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) close_pressed = true;
  }
}

bool screen_pump_events() {
  screen_events_poll();
  bool pressed = close_pressed;
  close_pressed = false;
  return pressed;
}

void screen_events_forget() { close_pressed = false; }

void seam_screen_close_press() { close_pressed = true; }
