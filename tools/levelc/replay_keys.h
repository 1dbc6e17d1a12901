// The keys a replay step holds: one mapping from the level sources' step
// symbols to the game's keys, for every program that plays a replay.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

namespace levelc {

// U D L R walk or push, u d l r snap (Space with the direction); '.' and
// any other symbol hold nothing.
struct replay_step_keys {
  char symbol;
  std::int32_t direction;
  bool snap;
};
constexpr replay_step_keys replay_steps[] = {
    {'U', key_up, false},   {'D', key_down, false}, {'L', key_left, false}, {'R', key_right, false},
    {'u', key_up, true},    {'d', key_down, true},  {'l', key_left, true},  {'r', key_right, true},
};

// Releases every key, then holds the symbol's keys for its step.
inline void replay_keys_hold(char symbol) {
  keyboard_release_all();
  for (const replay_step_keys& step : replay_steps) {
    if (step.symbol != symbol) continue;
    if (step.snap) keyboard_hold(key_space, true);
    keyboard_hold(step.direction, true);
  }
}

}  // namespace levelc
