// The keys a replay step holds: the one reading of the replay symbols (see
// level_source.h) for the planner, the level tests and the test harness.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

namespace levelc {

struct step_keys {
  std::int32_t direction = 0;  // the arrow key held, 0 for none
  bool snap = false;           // Space held with it
};

// U D L R walk or push, u d l r snap, '.' (or any other symbol) holds nothing.
inline step_keys replay_step_keys(char symbol) {
  switch (symbol) {
    case 'U': return {key_up, false};
    case 'D': return {key_down, false};
    case 'L': return {key_left, false};
    case 'R': return {key_right, false};
    case 'u': return {key_up, true};
    case 'd': return {key_down, true};
    case 'l': return {key_left, true};
    case 'r': return {key_right, true};
    default: return {};
  }
}

// Releases every key, then holds exactly the step's keys.
inline void replay_keys_hold(char symbol) {
  keyboard_release_all();
  const step_keys keys = replay_step_keys(symbol);
  if (keys.snap) keyboard_hold(key_space, true);
  if (keys.direction != 0) keyboard_hold(keys.direction, true);
}

}  // namespace levelc
