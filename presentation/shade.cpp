// The shade grid: which overlay image lies over each cave cell this frame.
#include <algorithm>

#include "cave/cave_data.h"
#include "presentation/images.h"
#include "presentation/present_data.h"
#include "presentation/screen_parts.h"

namespace {
constexpr int32_t window_half_width = 9;   // 19 columns lit
constexpr int32_t window_half_height = 6;  // 13 rows lit
constexpr int32_t window_width = 2 * window_half_width + 1;
constexpr int32_t window_height = 2 * window_half_height + 1;
}  // namespace

void draw_shade_build() {
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) g_shade[x][y] = img_shade_dark;
  for (int32_t y = 2; y <= level_height - 1; ++y) {
    g_shade[1][y] = img_shade_border;
    g_shade[level_width][y] = img_shade_border;
  }
  for (int32_t x = 1; x <= level_width; ++x) {
    g_shade[x][level_height] = img_shade_border;
    g_shade[x][1] = img_shade_border;
  }
  // Clamping the player first keeps the window inside the cave whatever a
  // level file put into the position, without overflow.
  const int32_t wx = std::clamp(player_x, 1 + window_half_width, level_width - window_half_width) - window_half_width;
  const int32_t wy =
      std::clamp(player_y, 1 + window_half_height, level_height - window_half_height) - window_half_height;
  for (int32_t x = wx; x < wx + window_width; ++x)
    for (int32_t y = wy; y < wy + window_height; ++y) g_shade[x][y] = img_shade_lit;
}
