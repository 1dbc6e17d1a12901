// The game's 32-bit arithmetic: sums and products that never leave defined
// behaviour, for every layer.
#pragma once
#include <algorithm>
#include <cstdint>

using std::int32_t;

// A sum that wraps like the game's numbers: a counter that runs for years or
// a value from a damaged file wraps instead of overflowing.
inline int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline int32_t wrap_times(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A sum held at the ends of the 32-bit range: a far-off position stays far
// off (its sign kept) instead of wrapping round onto the screen or the grid.
inline int32_t clamp_add(int32_t a, int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}
inline int32_t clamp_sub(int32_t a, int32_t b) {
  const std::int64_t difference = std::int64_t{a} - b;
  return static_cast<int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}
