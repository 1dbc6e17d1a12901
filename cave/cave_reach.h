// Neighbour coordinates for rules whose positions come from level files
// unchecked: stepping off a position far outside the grid must not overflow.
#pragma once
#include "cave/cave_data.h"
#include "platform/numbers.h"

// Held at the range's ends: a position off the grid stays off it, and every
// rule reads such a cell as steel wall, so no result changes.
inline int32_t cave_offset(int32_t v, int32_t d) { return clamp_add(v, d); }
