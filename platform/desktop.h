// Sizes of the desktop's monitors.
#pragma once
#include <cstdint>

using std::int32_t;

// Reads the sizes from SDL's displays, or from the toolkit's monitor when
// SDL's video cannot start.
void desktop_examine();
// Width and height of desktop n (0: the monitor holding (0, 0)); 0 when none.
int32_t desktop_width(int32_t n);
int32_t desktop_height(int32_t n);
