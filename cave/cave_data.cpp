// Home of the cave world's tables.
#include "cave/cave_data.h"

// Holds the tables the cave rules share; the header's named fields are references into g_state and
// g_creature, so resetting a table resets them too.
int32_t g_cave[cave_columns][cave_rows];
int32_t g_state[state_rows][2];
int32_t g_creature[creature_rows + 1][creature_fields];
int32_t g_slime_mark[level_width + 1][level_height + 1];
int32_t g_sound_request[snd_request_max + 1];
int32_t g_sound_volume[snd_request_max + 1];
int32_t g_blast_x;
int32_t g_blast_y;
int32_t g_crush_x;
int32_t g_crush_y;
int32_t g_crush_tick;
int32_t g_level;
std::string g_set_name;

void cave_state_start_values() {
  // Zeroing comes first because the names assigned below live in g_state and would be wiped by it.
  for (auto& field : g_state) field[0] = field[1] = 0;
  tick_period = tick_period_start;
  move_period = move_period_start;
  player_alive = 1;
  next_bonus = next_bonus_start;
  show_troll = 1;
  menu_choice = 1;
  pause_choice = 1;
  full_screen = 1;

  // The steps are quiet, the magic wall softer, the rest at full level.
  static constexpr int32_t volumes[snd_request_max + 1] = {0, 255, 255, 255, 255, 255, 255, 20, 20, 100, 255};
  for (int32_t n = 0; n <= snd_request_max; ++n) g_sound_volume[n] = volumes[n];
}

void creature_clear_all() {
  // Clears the active flag alone, row 0 included; position, direction, type and turn keep their
  // old values.
  for (int32_t i = 0; i <= creature_rows; ++i) creature_active(i) = 0;
}
