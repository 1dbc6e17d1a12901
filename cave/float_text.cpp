// Float texts: spawn into the first free row, rise, free at the top.
#include "cave/float_text.h"

int32_t g_float[float_rows + 1][5];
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
    float_x_px(i) = g_float_x * float_cell_factor;
    float_y_px(i) = g_float_y * float_cell_factor;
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
    float_y_px(i) -= float_speed(i);
    if (float_y_px(i) <= 0) float_active(i) = 0;
  }
}

void float_clear_all() {
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 0;
}
