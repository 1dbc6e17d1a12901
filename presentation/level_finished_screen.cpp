// The level-finished screen: status line, result, prompt and time bar on black.
#include <string>

#include "cave/cave_data.h"
#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/anim.h"
#include "presentation/images.h"
#include "presentation/present_data.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"

namespace {
// Draws one whole frame: flip and clear, then the sprites, and after them, between draw_start and
// draw_stop, the texts and the time bar. The icons, status texts and bar use the same shared
// positions as the game screen, so they do not move when a level ends.
constexpr int32_t result_x = 450;
constexpr int32_t finished_y = 110;
constexpr int32_t bonus_y = 130;
constexpr int32_t prompt_x = 400;
constexpr int32_t prompt_y = 500;

const std::string next_level_prompt = "... Press ENTER to NEXT Level ...";
}  // namespace

void draw_level_finished() {
  screen_flip();
  screen_clear(color_black);
  draw_sprite(anim_image(cell_diamond), diamond_icon_x, status_icon_y);
  draw_sprite(anim_image(cell_player), player_icon_x, status_icon_y);
  draw_sprite(img_clock, clock_x, clock_y);

  draw_start(screen_output());
  draw_status_texts();

  // Static, so the strings keep their room between frames; text_buffer empties each one before it
  // is filled.
  static std::string finished, bonus;
  text_buffer(finished) += "LEVEL ";
  finished += number_to_text(g_level);
  finished += " FINISHED";
  // Text positions need g_screen_yoff added by hand, while draw_sprite adds it itself.
  draw_text_colors(result_x, finished_y + g_screen_yoff, finished, color_white, color_black);
  text_buffer(bonus) += "BONUS TIME: + ";
  // Only displays time_left; the score is not changed here.
  bonus += number_to_text(time_left);
  draw_text_colors(result_x, bonus_y + g_screen_yoff, bonus, color_white, color_black);

  draw_text_colors(prompt_x, prompt_y + g_screen_yoff, next_level_prompt, draw_flash_color(), color_black);
  draw_time_bar();
  draw_stop();
}
