// Slime growth and its enclosure into diamonds.
#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "platform/sound.h"

namespace {

// Slime grows into empty space and dirt, the codes below this one.
constexpr int32_t slime_grows_below = cell_stone;

bool grow_into(int32_t x, int32_t y) {
  if (cave_get(x, y) >= slime_grows_below || cave_get(x, y) < cell_empty) return false;
  cave_set(x, y, cell_slime);
  return true;
}

}  // namespace

void slime_grow() {
  // Only the slime present when the call begins grows in it.
  for (int32_t y = scan_bottom; y >= scan_top; --y)
    for (int32_t x = scan_left; x <= scan_right; ++x) g_slime_mark[x][y] = cave_get(x, y) == cell_slime ? 1 : 0;

  int32_t grown = 0;
  for (int32_t y = scan_bottom; y >= scan_top; --y) {
    for (int32_t x = scan_left; x <= scan_right; ++x) {
      if (g_slime_mark[x][y] != 1) continue;
      if (grow_into(x - 1, y) || grow_into(x, y - 1) || grow_into(x + 1, y) || grow_into(x, y + 1)) ++grown;
    }
  }
  if (grown > 0) return;

  slime_active = 0;
  for (int32_t y = scan_bottom; y >= scan_top; --y)
    for (int32_t x = scan_left; x <= scan_right; ++x)
      if (cave_get(x, y) == cell_slime) cave_set(x, y, cell_diamond);
  sound_stop(snd_slime);
  g_sound_request[snd_slime_diamonds] = 1;
}
