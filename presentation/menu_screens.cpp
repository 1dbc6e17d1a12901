// The main menu and the pause menu, with their cursor and flashing line.
#include <string>

#include "cave/cave_data.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/anim.h"
#include "presentation/images.h"
#include "presentation/present_data.h"
#include "presentation/progress_table.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"

namespace {
// Both menus draw a full frame the same way: flip, clear, cursor sprite, then the header and the
// lines between draw_start and draw_stop. The chosen line comes from menu_choice or pause_choice,
// which are only read here. Lines count from 1, so entry 0 of each text array is an unused filler.
// The main menu also shows the selected level in its chosen line and a version text whose colour
// changes from frame to frame.
constexpr int32_t cursor_x = 10;
constexpr int32_t line_spacing = 25;
constexpr int32_t cursor_rise = 5;  // the cursor's top stands 5 pixels above its line's text
constexpr int32_t line_x = 50;
constexpr int32_t first_line_y = 35;
constexpr int32_t title_x = 300;
constexpr int32_t title_y = 0;
constexpr int32_t main_header_x = 10;
constexpr int32_t pause_header_x = 25;
constexpr int32_t header_y = 10;
constexpr int32_t version_x = 850;
constexpr int32_t version_y = 0;
constexpr int32_t version_channel_min = 200;
constexpr int32_t channel_max = 255;

constexpr int32_t color_main_header = color_rgb(255, 255, 0);
constexpr int32_t color_pause_header = color_rgb(252, 255, 0);

const std::string main_header = "[ Select game and press 'ENTER' key ]";
const std::string pause_header = "[ Select OPTION and press 'ENTER' key ]";
// Lines 1..4 are the level sets a..d.
const std::string main_plain[menu_lines + 1] = {
    "", "Start Game - Maps (A)", "Start Game - Maps (B)", "Start Game - Maps (C)", "Start Game - BONUS Maps", "EXIT"};
// Holds the level sets only; EXIT has no level to show, so it has no entry here.
const std::string main_selected[level_sets + 1] = {"", "Start Game - Maps (A) <- ", "Start Game - Maps (B) <- ",
                                                   "Start Game - Maps (C) <- ", "Start Game - BONUS Maps <- "};
const std::string pause_plain[pause_lines + 1] = {"", "RESTART LEVEL", "GO TO MENU", "RETURN TO GAME"};

int32_t line_y(int32_t line) { return first_line_y + (line - 1) * line_spacing; }

void draw_cursor(int32_t choice) {
  draw_sprite(anim_image(cell_diamond), cursor_x, line_spacing * choice + cursor_rise);
}

void draw_line(int32_t line, int32_t choice, const std::string& text) {
  if (line == choice) draw_text_colors(line_x, line_y(line) + g_screen_yoff, text, draw_flash_color(), color_white);
  else draw_text_colors(line_x, line_y(line) + g_screen_yoff, text, color_white, color_black);
}
}  // namespace

void draw_main_menu() {
  screen_flip();
  screen_clear(color_black);
  draw_cursor(menu_choice);
  draw_sprite(img_title, title_x, title_y);

  draw_start(screen_output());
  draw_set_mode(draw_mode_transparent);
  draw_text_colors(main_header_x, header_y + g_screen_yoff, main_header, color_main_header, color_black);
  static std::string selected_line;
  for (int32_t line = 1; line <= menu_lines; ++line) {
    // The second test keeps EXIT out of this branch: its number is past the end of main_selected
    // and of the progress table.
    if (line == menu_choice && line <= level_sets) {
      text_buffer(selected_line) += main_selected[line];
      // With level 3 selected in the first set, the line reads "Start Game - Maps (A) <- 3 ->".
      selected_line += number_to_text(selected_level(line));
      selected_line += " ->";
      draw_line(line, menu_choice, selected_line);
    } else {
      draw_line(line, menu_choice, main_plain[line]);
    }
  }
  // The high lower bound keeps the changing colour light enough to read on black. Separate
  // statements fix the order of the random draws, which the evaluation of function arguments would
  // leave open.
  const int32_t red = random_range(channel_max, version_channel_min);
  const int32_t green = random_range(channel_max, version_channel_min);
  const int32_t blue = random_range(channel_max, version_channel_min);
  draw_text_colors(version_x, version_y + g_screen_yoff, g_version_text, color_rgb(red, green, blue), color_white);
  draw_stop();
}

void draw_pause_menu() {
  screen_flip();
  screen_clear(color_black);
  draw_cursor(pause_choice);

  draw_start(screen_output());
  draw_set_mode(1);
  draw_text_colors(pause_header_x, header_y + g_screen_yoff, pause_header, color_pause_header, color_black);
  // No pause line carries a level number, so the chosen one differs from the others in colours
  // alone.
  for (int32_t line = 1; line <= pause_lines; ++line) draw_line(line, pause_choice, pause_plain[line]);
  draw_stop();
}
