// The game screen: cave, shade, status line, float texts, time bar and death state.
#include <string>

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/draw.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "presentation/anim.h"
#include "presentation/images.h"
#include "presentation/present_data.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"

namespace {
constexpr int32_t troll_x = 470;
constexpr int32_t troll_y = 150;
constexpr int32_t game_over_anim_x = 370;
constexpr int32_t game_over_anim_y = 100;
constexpr int32_t pause_hint_x = 700;
constexpr int32_t pause_hint_y = 560;
constexpr int32_t death_text_x = 400;
constexpr int32_t game_over_text_y = 90;
constexpr int32_t restart_text_y = 250;
constexpr int32_t last_life = 1;
constexpr int32_t no_image = -1;

// Made once: a literal passed as a std::string would allocate every frame.
const std::string pause_hint = " Key 'ESC' = PAUSE and MINI MENU";
const std::string restart_prompt = "... Press 'R' to RESTART Level ...";
const std::string game_over_text = "........... GAME OVER ............";
const std::string menu_prompt = "....... Press 'R' to MENU ........";

// The diamond's and the player's images leave off the floor, since they also serve as the
// menu cursor and the status icons on black; in the cave they stand on the floor.
bool draw_on_floor(int32_t code) { return code == cell_diamond || code == cell_player; }

void draw_tiles() {
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) {
      const int32_t code = cave_get(x, y);
      // A code without an animation row shows nothing.
      if (code < 0 || code >= anim_rows) continue;
      if (draw_on_floor(code)) draw_sprite(anim_image(cell_empty), (x - 1) * tile_size, (y - 1) * tile_size);
      draw_sprite(anim_image(code), (x - 1) * tile_size, (y - 1) * tile_size);
    }
}

void draw_shade() {
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) draw_sprite(g_shade[x][y], (x - 1) * tile_size, (y - 1) * tile_size);
}

bool fits_a_cell(int32_t image) { return sprite_width(image) <= tile_size && sprite_height(image) <= tile_size; }

// While nothing is scaled and no image of this frame's tiles and shades
// reaches past its cell, the cells do not overlap: each can be drawn with
// its shade at once, in any order.
bool cells_apart() {
  if (!sprite_unscaled()) return false;
  bool shown[anim_rows] = {};
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) {
      const int32_t code = cave_get(x, y);
      if (code >= 0 && code < anim_rows) shown[code] = true;
      if (draw_on_floor(code)) shown[cell_empty] = true;
    }
  for (int32_t row = 0; row < anim_rows; ++row)
    if (shown[row] && !fits_a_cell(anim_image(row))) return false;
  return fits_a_cell(img_shade_lit) && fits_a_cell(img_shade_dark) && fits_a_cell(img_shade_border);
}

// Each cell's tile with its shade over it, as one composed copy; row by
// row, the order in which the screen's memory lies.
void draw_shaded_cells() {
  for (int32_t y = 1; y <= level_height; ++y)
    for (int32_t x = 1; x <= level_width; ++x) {
      const int32_t code = cave_get(x, y);
      const int32_t tile = code < 0 || code >= anim_rows ? no_image : anim_image(code);
      const int32_t px = (x - 1) * tile_size, py = (y - 1) * tile_size + g_screen_yoff;
      if (draw_on_floor(code)) sprite_draw_layers(anim_image(cell_empty), tile, g_shade[x][y], px, py);
      else sprite_draw_pair(tile, g_shade[x][y], px, py);
    }
}

void draw_float_texts() {
  for (int32_t i = 1; i <= float_rows; ++i) {
    if (float_active(i) != 1) continue;
    // Float-text positions come from unchecked player positions; a held sum
    // keeps the screen offset from overflowing (such a text is off screen).
    draw_text_outlined(float_x_px(i), clamp_add(float_y_px(i), g_screen_yoff), g_float_string[i], color_black,
                       float_color(i));
  }
}
}  // namespace

void draw_game_screen() {
  screen_flip();
  screen_clear(color_black);
  draw_shade_build();
  if (cells_apart()) {
    draw_shaded_cells();
  } else {
    draw_tiles();
    draw_shade();
  }

  draw_sprite(img_clock, clock_x, clock_y);
  draw_sprite(anim_image(cell_diamond), diamond_icon_x, status_icon_y);
  draw_sprite(anim_image(cell_player), player_icon_x, status_icon_y);
  const bool dead = player_alive == 0;
  if (dead && show_troll == 1 && lives > last_life) draw_sprite(img_troll, troll_x, troll_y - troll_bob);
  if (dead && show_troll == 1 && lives == last_life)
    draw_sprite(anim_image(anim_row_game_over), game_over_anim_x, game_over_anim_y);

  draw_start(screen_output());
  draw_status_texts();
  if (!dead) draw_text_colors(pause_hint_x, pause_hint_y + g_screen_yoff, pause_hint, color_pause_hint, color_black);
  draw_set_mode(draw_mode_transparent);
  draw_float_texts();
  draw_set_mode(draw_mode_filled);
  draw_time_bar();
  if (dead && lives > last_life)
    draw_text_colors(death_text_x, restart_text_y + g_screen_yoff, restart_prompt, draw_flash_color(), color_black);
  if (dead && lives == last_life) {
    draw_text_colors(death_text_x, game_over_text_y + g_screen_yoff, game_over_text, color_game_over, color_black);
    draw_text_colors(death_text_x, restart_text_y + g_screen_yoff, menu_prompt, draw_flash_color(), color_black);
  }
  draw_stop();
}
