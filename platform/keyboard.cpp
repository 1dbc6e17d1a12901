// Keyboard snapshot. The window's key source fills it in keyboard_examine;
// under the test seam the tests set it.
#include "platform/keyboard.h"

#include <array>

#include "platform/seam.h"

namespace {
std::array<bool, key_count> key_held{};
}

void keyboard_init() { key_held.fill(false); }
void keyboard_examine() {}
int32_t key_pushed(int32_t key) {
  if (key < 0 || key >= key_count) return 0;
  return key_held[static_cast<std::size_t>(key)] ? 1 : 0;
}
void keyboard_end() {}

void seam_key_set(int32_t key, bool held) {
  if (key >= 0 && key < key_count) key_held[static_cast<std::size_t>(key)] = held;
}
void seam_keys_release_all() { key_held.fill(false); }
