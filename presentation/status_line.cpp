// Status line, time bar and flashing colour, shared by the game and level-finished screens.
#include <string>

#include "cave/cave_data.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/text.h"
#include "presentation/present_data.h"
#include "presentation/screen_parts.h"

namespace {
// Builds the status texts from the cave's current values at every call and draws the time bar from
// time_total and time_left. The bar is made in two stages: one colour per point, then runs of
// equal colour joined into boxes. The drawing functions here neither start nor stop a drawing, so
// they must be called between draw_start and draw_stop.
constexpr int32_t caption_x = 0;
constexpr int32_t caption_y = 0;
constexpr int32_t lives_text_x = 30;
constexpr int32_t counts_text_x = 105;
constexpr int32_t status_text_y = 560;
constexpr int32_t channel_max = 255;
}  // namespace

void draw_status_texts() {
  static std::string caption, lives_text, counts;
  text_buffer(caption) += " Level: ";
  caption += number_to_text(g_level);
  draw_text_colors(caption_x, caption_y + g_screen_yoff, caption, color_white, color_black);

  text_buffer(lives_text) += "x";
  lives_text += number_to_text(lives);
  draw_text_colors(lives_text_x, status_text_y + g_screen_yoff, lives_text, color_white, color_black);

  text_buffer(counts) += "x";
  // Value 10 with 12 needed and 3 collected reads "x10 = ( 12 / 3 )".
  counts += number_to_text(diamond_value);
  counts += " = ( ";
  counts += number_to_text(diamonds_needed);
  counts += " / ";
  counts += number_to_text(diamonds_collected);
  counts += " )      SCORE: ";
  counts += number_to_text(score);
  counts += "     Next BONUS: ";
  counts += number_to_text(next_bonus);
  draw_text_colors(counts_text_x, status_text_y + g_screen_yoff, counts, color_white, color_black);
}

void draw_time_bar_colors(int32_t (&colors)[time_bar_points + 1]) {
  // Single precision on purpose: the float sums decide each boundary point.
  const float total = static_cast<float>(time_total);
  const float left = static_cast<float>(time_left);
  const float step = total / static_cast<float>(time_bar_points);
  float acc = 0.0f;
  for (int32_t i = 1; i <= time_bar_points; ++i) {
    // With a total of 515 and 100 left, the step is 1 and acc is i - 1, so points 1 to 100 get the
    // time-left colour. At 0 left, the strict comparison gives every point the spent colour.
    colors[i] = left > acc ? color_time_left : color_time_spent;
    acc += step;
  }
}

void draw_time_bar() {
  int32_t colors[time_bar_points + 1];
  draw_time_bar_colors(colors);
  // Each run of points of one colour as one box: two boxes, as a rule.
  constexpr int32_t width = time_bar_right - time_bar_left + 1;
  int32_t first = 1;
  // Runs one past the last point to draw the final run; the range test comes first, so colors is
  // not read there. A change at point 101 gives boxes of 100 and 516 - 101 = 415 points.
  for (int32_t i = 2; i <= time_bar_points + 1; ++i) {
    if (i <= time_bar_points && colors[i] == colors[first]) continue;
    draw_box(time_bar_left, time_bar_top + first + g_screen_yoff, width, i - first, colors[first]);
    first = i;
  }
}

int32_t draw_flash_color() {
  const int32_t red = random_range(channel_max, 0);
  const int32_t green = random_range(channel_max, 0);
  const int32_t blue = random_range(channel_max, 0);
  return color_rgb(red, green, blue);
}
