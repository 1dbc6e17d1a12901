// Keyboard snapshot over SDL key levels; under the test seam the tests set it.
#include "platform/keyboard.h"

#include <SDL.h>

#include <array>

#include "platform/keyboard_seam.h"
#include "platform/screen_events.h"
#include "platform/seam.h"

namespace {
std::array<bool, key_count> key_held{};

// The game's key numbers and the SDL keys they stand for (letters by what
// the layout prints on them).
struct key_map_entry {
  int32_t game;
  SDL_Keycode sdl;
};
constexpr key_map_entry key_map[] = {
    {key_return, SDLK_RETURN}, {key_escape, SDLK_ESCAPE}, {key_space, SDLK_SPACE}, {key_a, SDLK_a},
    {key_d, SDLK_d},           {key_r, SDLK_r},           {key_s, SDLK_s},         {key_w, SDLK_w},
    {key_up, SDLK_UP},         {key_down, SDLK_DOWN},     {key_right, SDLK_RIGHT}, {key_left, SDLK_LEFT},
};
}  // namespace

void keyboard_init() { key_held.fill(false); }

void keyboard_examine() {
  if (seam_enabled()) return;
  screen_events_poll();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    key_held.fill(false);
    return;
  }
  // Levels, not events: auto-repeat changes nothing here.
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (const auto& k : key_map) {
    SDL_Scancode code = SDL_GetScancodeFromKey(k.sdl);
    key_held[static_cast<std::size_t>(k.game)] = code != SDL_SCANCODE_UNKNOWN && code < count && state[code] != 0;
  }
}

int32_t key_pushed(int32_t key) {
  if (key < 0 || key >= key_count) return 0;
  return key_held[static_cast<std::size_t>(key)] ? 1 : 0;
}

void keyboard_end() { key_held.fill(false); }

void keyboard_hold(int32_t key, bool held) {
  if (key >= 0 && key < key_count) key_held[static_cast<std::size_t>(key)] = held;
}
void keyboard_release_all() { key_held.fill(false); }

void seam_key_set(int32_t key, bool held) {
  if (key >= 0 && key < key_count) key_held[static_cast<std::size_t>(key)] = held;
}
void seam_keys_release_all() { key_held.fill(false); }
