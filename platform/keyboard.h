// Keyboard snapshot: keys are read as levels (held or not), once per frame.
#pragma once
#include <cstdint>

using std::int32_t;

// The game's key numbering.
constexpr int32_t key_return = 13;
constexpr int32_t key_escape = 27;
constexpr int32_t key_space = 32;
constexpr int32_t key_a = 97;
constexpr int32_t key_d = 100;
constexpr int32_t key_r = 114;
constexpr int32_t key_s = 115;
constexpr int32_t key_w = 119;
constexpr int32_t key_up = 273;
constexpr int32_t key_down = 274;
constexpr int32_t key_right = 275;
constexpr int32_t key_left = 276;
constexpr int32_t key_count = 512;

void keyboard_init();
// Takes in the key events since the previous call; key_pushed answers from it.
void keyboard_examine();
// 1 while the key is held in the snapshot, else 0.
int32_t key_pushed(int32_t key);
void keyboard_end();

// For a program with no keyboard of its own that holds keys itself (the
// level planner plays replays with them): sets the snapshot, which
// key_pushed answers from until the next keyboard_examine.
void keyboard_hold(int32_t key, bool held);
void keyboard_release_all();
