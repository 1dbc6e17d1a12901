// Neighbour coordinates for rules whose positions come from level files
// unchecked: stepping off a position far outside the grid must not overflow.
#pragma once
#include "cave/cave_data.h"

// Beyond this distance a position is off the grid whatever small step a rule
// takes from it, so the step can be left out without changing any result.
constexpr int32_t cave_reach_limit = 1000;

inline int32_t cave_offset(int32_t v, int32_t d) {
  if (v < -cave_reach_limit || v > cave_reach_limit) return v;
  return v + d;
}
