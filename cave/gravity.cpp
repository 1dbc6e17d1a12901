// Landing sounds, falling and rolling of stones and diamonds, the magic wall
// and the pending crush of the player.
#include "cave/cave_data.h"
#include "cave/cave_rules.h"

namespace {

bool is_roll_off(int32_t code) { return code == cell_stone || code == cell_wall || code == cell_diamond; }

void request(int32_t sound) { g_sound_request[sound] = 1; }

// An object that fell into (x, y + 1) onto the player or a magic wall.
void after_fall(int32_t x, int32_t y, int32_t converted) {
  int32_t below = cave_get(x, y + 2);
  if (below == cell_player) {
    g_crush_x = x;
    g_crush_y = y + 2;
    g_crush_tick = tick_parity;
  }
  if (below == cell_magic_wall) {
    cave_set(x, y + 1, cell_magic_flash);
    if (cave_get(x, y + 3) == cell_empty) cave_set(x, y + 3, converted);
    request(snd_magic_wall);
  }
}

void fall(int32_t x, int32_t y, int32_t object, int32_t converted) {
  if (cave_get(x, y) != object || cave_get(x, y + 1) != cell_empty) return;
  cave_set(x, y, cell_empty);
  cave_set(x, y + 1, object);
  after_fall(x, y, converted);
}

// Rolls the object at (x, y) off its support; a right roll advances the scan
// past the cell it rolled into.
void roll(int32_t& x, int32_t y, int32_t object) {
  if (!is_roll_off(cave_get(x, y + 1))) return;
  if (cave_get(x, y) == object && cave_get(x - 1, y) == cell_empty && cave_get(x - 1, y + 1) == cell_empty) {
    cave_set(x, y, cell_empty);
    cave_set(x - 1, y, object);
  }
  if (cave_get(x, y) == object && cave_get(x + 1, y) == cell_empty && cave_get(x + 1, y + 1) == cell_empty) {
    cave_set(x, y, cell_empty);
    cave_set(x + 1, y, object);
    ++x;
  }
}

}  // namespace

void cave_queue_landing_sounds() {
  for (int32_t y = scan_bottom; y >= scan_top; --y) {
    for (int32_t x = scan_left; x <= scan_right; ++x) {
      int32_t here = cave_get(x, y);
      if (cave_get(x, y + 1) != cell_empty) continue;
      int32_t landing = cave_get(x, y + 2);
      if (here == cell_stone) {
        if (landing == cell_dirt) request(snd_dirt);
        else if (landing == cell_stone || landing == cell_steel_wall || landing == cell_diamond || landing == cell_wall)
          request(snd_stone);
      } else if (here == cell_diamond && landing != cell_empty) {
        request(snd_diamond);
      }
    }
  }
}

void cave_apply_gravity() {
  for (int32_t y = scan_bottom; y >= scan_top; --y) {
    for (int32_t x = scan_left; x <= scan_right; ++x) {
      fall(x, y, cell_stone, cell_diamond);
      fall(x, y, cell_diamond, cell_stone);
      roll(x, y, cell_stone);
      roll(x, y, cell_diamond);
    }
  }

  // The crush waits for a tick of the other parity, so the player gets a
  // chance to step away from under the object.
  if (g_crush_x != 0 && g_crush_y != 0 && tick_parity != g_crush_tick) {
    if (cave_get(g_crush_x, g_crush_y) == cell_player) {
      cave_set(player_x, player_y, cell_empty);
      player_alive = 0;
      g_blast_x = g_crush_x;
      g_blast_y = g_crush_y;
      cave_blast_diamonds();
    }
    g_crush_x = 0;
    g_crush_y = 0;
  }
}
