// The SDL video the screen, the sprites, the text drawing, the keyboard,
// the mouse and the desktop share: started on first use, the window and
// renderer the screen opens.
#include "platform/screen_internal.h"

#include <cstdlib>

#include "platform/seam.h"

SDL_Window* g_sdl_window = nullptr;
SDL_Renderer* g_sdl_renderer = nullptr;
std::int32_t g_screen_width = 0;
std::int32_t g_screen_height = 0;
bool g_screen_full = false;
std::string g_screen_failure;

namespace {
bool video_started = false;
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
  if (!video_started) {
    g_screen_failure = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back on drivers that draw into memory only:
  // the game would run where no one can see or stop it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (!seam_enabled() && (name == "offscreen" || name == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_started = false;
    g_screen_failure = "no display to show it on (the video system offers only its \"" + name + "\" driver)";
  }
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

void screen_video_quit() {
  if (video_started && SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started = false;
}
