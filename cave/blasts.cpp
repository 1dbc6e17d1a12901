// Blasts around the blast centre, the player's own blast, and the settling
// of blast fire.
#include "cave/cave_data.h"
#include "cave/cave_reach.h"
#include "cave/cave_rules.h"

namespace {

// Writes the 3 x 3 square around the centre, row by row; steel walls stand
// but for the centre. Tells whether the player's position is one of the
// eight neighbours.
bool blast_square(int32_t fire) {
  g_sound_request[snd_blast] = 1;
  bool player_hit = false;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      int32_t x = cave_offset(g_blast_x, dx);
      int32_t y = cave_offset(g_blast_y, dy);
      if (dx == 0 && dy == 0) {
        cave_set(x, y, fire);
        continue;
      }
      if (cave_get(x, y) != cell_steel_wall) cave_set(x, y, fire);
      // Compared without overflow: the player is found by position alone.
      if (std::int64_t{g_blast_x} + dx == player_x && std::int64_t{g_blast_y} + dy == player_y) player_hit = true;
    }
  }
  return player_hit;
}

void blast(int32_t fire) {
  if (!blast_square(fire)) return;
  cave_set(player_x, player_y, cell_empty);
  g_blast_x = player_x;
  g_blast_y = player_y;
  player_alive = 0;
  cave_blast_player();
}

}  // namespace

void cave_blast_diamonds() { blast(cell_blast_diamond); }

void cave_blast_empty() { blast(cell_blast_empty); }

void cave_blast_player() { blast_square(cell_blast_diamond); }

void cave_resolve_blasts() {
  for (int32_t y = scan_bottom; y >= scan_top; --y) {
    for (int32_t x = scan_left; x <= scan_right; ++x) {
      if (cave_get(x, y) == cell_blast_diamond) cave_set(x, y, cell_diamond);
      int32_t here = cave_get(x, y);
      if (here == cell_blast_empty || here == cell_magic_flash) cave_set(x, y, cell_empty);
    }
  }
}
