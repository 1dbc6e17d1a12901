// Float texts: spawn into the first free row, rise, free at the top.
#include "cave/float_text.h"

#include "platform/numbers.h"

int32_t g_float[float_rows + 1][float_fields];
std::string g_float_string[float_rows + 1];
int32_t g_float_x;
int32_t g_float_y;
int32_t g_float_speed;
int32_t g_float_color;
std::string g_float_text;

void float_spawn() {
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) != 0) continue;
    float_active(i) = 1;
    // Positions from a damaged level file may lie far off the grid: the pixel
    // values then wrap like the game's numbers instead of overflowing.
    float_x_px(i) = wrap_times(g_float_x, float_cell_factor);
    float_y_px(i) = wrap_times(g_float_y, float_cell_factor);
    float_speed(i) = g_float_speed;
    float_color(i) = g_float_color;
    g_float_string[i] = g_float_text;
    return;
  }
  // Every row busy: the text is dropped.
}

void float_show(int32_t x, int32_t y, std::string_view text, int32_t color, int32_t speed) {
  g_float_x = x;
  g_float_y = y;
  g_float_text = text;
  g_float_color = color;
  g_float_speed = speed;
  float_spawn();
}

void float_rise() {
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) != 1) continue;
    // Held at the range's end: a wrapped start far below 0 is freed, not overflowed.
    float_y_px(i) = clamp_sub(float_y_px(i), float_speed(i));
    if (float_y_px(i) <= 0) float_active(i) = 0;
  }
}

void float_clear_all() {
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 0;
}
