// Float texts: spawn into the first free row, rise, free at the top.
#include "cave/float_text.h"

#include <algorithm>
#include <cstdint>

int32_t g_float[float_rows + 1][5];
std::string g_float_string[float_rows + 1];
int32_t g_float_x;
int32_t g_float_y;
int32_t g_float_speed;
int32_t g_float_color;
std::string g_float_text;

namespace {

// Positions from a damaged level file may lie far off the grid: the pixel
// values then wrap like the game's numbers instead of overflowing.
int32_t wrap_times(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

void float_spawn() {
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) != 0) continue;
    float_active(i) = 1;
    float_x_px(i) = wrap_times(g_float_x, float_cell_factor);
    float_y_px(i) = wrap_times(g_float_y, float_cell_factor);
    float_speed(i) = g_float_speed;
    float_color(i) = g_float_color;
    g_float_string[i] = g_float_text;
    return;
  }
  // Every row busy: the text is dropped.
}

void float_rise() {
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) != 1) continue;
    // Worked out wide: a wrapped start far below 0 is freed, not overflowed.
    std::int64_t y = std::int64_t{float_y_px(i)} - float_speed(i);
    float_y_px(i) = static_cast<int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX));
    if (y <= 0) float_active(i) = 0;
  }
}

void float_clear_all() {
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 0;
}
