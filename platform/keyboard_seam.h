// Test seam of the keyboard: tests set the snapshot of each frame.
#pragma once
#include <cstdint>

using std::int32_t;

// Sets the snapshot directly; keyboard_examine then keeps it.
void seam_key_set(int32_t key, bool held);
void seam_keys_release_all();
