// The animation table and its per-frame tick.
#include "presentation/anim.h"

#include "cave/cave_data.h"
#include "presentation/images.h"

// One shared table drives the animations: anim_set_initial_rows writes the ranges and delays, then
// each anim_tick_all call steps the current image numbers in place.
int32_t g_anim[anim_rows][anim_fields];

void anim_set_initial_rows() {
  struct initial_row {
    int32_t row, first, last, delay;
  };
  static constexpr initial_row rows[] = {
      {cell_empty, img_empty, img_empty, 0},
      {cell_dirt, img_dirt, img_dirt, 0},
      {cell_stone, img_stone, img_stone, 0},
      {cell_diamond, img_diamond, img_diamond + 5, 5},
      {cell_steel_wall, img_steel_wall, img_steel_wall, 0},
      {cell_wall, img_wall, img_wall, 0},
      {cell_player, img_player_walk_right, img_player_walk_right + 3, 15},
      {cell_creature_z, img_creature_z, img_creature_z + 5, 5},
      {cell_creature_x, img_creature_x, img_creature_x + 3, 5},
      {cell_slime, img_slime, img_slime + 3, 10},
      {cell_magic_wall, img_magic_wall, img_magic_wall + 3, 15},
      {cell_crystal, img_crystal, img_crystal, 0},
      {cell_exit, img_exit, img_exit + 1, 20},
      {cell_blast_diamond, img_fire, img_fire, 0},
      {cell_blast_empty, img_fire + 1, img_fire + 1, 0},
      {cell_magic_flash, img_fire + 2, img_fire + 2, 0},
      {anim_row_game_over, img_game_over, img_game_over + 20, 4},
  };
  // Rows not listed keep what they held, which is zeros in a fresh process.
  for (const auto& r : rows) {
    anim_image(r.row) = r.first;
    anim_first(r.row) = r.first;
    anim_last(r.row) = r.last;
    anim_countdown(r.row) = 0;
    anim_delay(r.row) = r.delay;
  }
}

void anim_tick_all() {
  for (int32_t i = 1; i < anim_rows; ++i) {
    // The image advances on countdown 0, and -1 reloads the delay. With delay 5 the countdown runs
    // 0, -1, 4, 3, 2, 1, 0, so an image lasts 6 frames. With delay 0 it stays at -1 after the
    // first tick, which suits single-image rows.
    if (anim_image(i) <= anim_last(i) && anim_countdown(i) == 0) ++anim_image(i);
    if (anim_image(i) > anim_last(i)) anim_image(i) = anim_first(i);
    if (anim_countdown(i) < 0) anim_countdown(i) = anim_delay(i);
    if (anim_countdown(i) >= 0) --anim_countdown(i);
  }
}
