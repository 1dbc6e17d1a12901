// A level played step by step on the game's own cave rules, called in the
// order of the game frame loop: what the planner proves is what the game does.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "cave/float_text.h"
#include "platform/keyboard.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/replay_keys.h"

namespace levelsim {

using std::int32_t;

enum class outcome { running, finished, dead };

// The frame loop's own counters (the game keeps them in the shell).
struct counters {
  int32_t time_timer = 0, creature_timer = 0, slime_timer = 0, slime_period = 0, blast_timer = 0;
};
inline counters g_counters;

// Everything the rules read or write that decides how play goes on.
struct snapshot {
  std::array<std::uint8_t, levelc::width * levelc::height> cave{};
  int32_t state[18][2] = {};
  std::vector<std::array<int32_t, 6>> creatures;
  int32_t crush_x = 0, crush_y = 0, crush_tick = 0;
  counters count;
};

inline int32_t g_creature_count = 0;

inline void save(snapshot& s) {
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y)
      s.cave[static_cast<std::size_t>((x - 1) * levelc::height + y - 1)] = static_cast<std::uint8_t>(g_cave[x][y]);
  std::memcpy(s.state, g_state, sizeof g_state);
  s.creatures.resize(static_cast<std::size_t>(g_creature_count));
  for (int32_t i = 1; i <= g_creature_count; ++i)
    for (int32_t f = 0; f < 6; ++f) s.creatures[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(f)] = g_creature[i][f];
  s.crush_x = g_crush_x;
  s.crush_y = g_crush_y;
  s.crush_tick = g_crush_tick;
  s.count = g_counters;
}

inline void restore(const snapshot& s) {
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y)
      g_cave[x][y] = s.cave[static_cast<std::size_t>((x - 1) * levelc::height + y - 1)];
  std::memcpy(g_state, s.state, sizeof g_state);
  for (int32_t i = 1; i <= g_creature_count; ++i)
    for (int32_t f = 0; f < 6; ++f) g_creature[i][f] = s.creatures[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(f)];
  g_crush_x = s.crush_x;
  g_crush_y = s.crush_y;
  g_crush_tick = s.crush_tick;
  g_counters = s.count;
}

// A fresh program, a new game and the level's files read in.
inline void load(const levelc::level& lv) {
  std::memset(g_cave, 0, sizeof g_cave);
  cave_state_start_values();
  creature_clear_all();
  float_clear_all();
  g_crush_x = g_crush_y = g_crush_tick = 0;
  g_counters = counters{};
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) g_cave[x][y] = lv.cells[x][y];
  player_x = lv.player_x;
  player_y = lv.player_y;
  exit_x = lv.exit_x;
  exit_y = lv.exit_y;
  time_left = time_total = lv.time;
  diamonds_needed = lv.diamonds;
  diamond_value = lv.value;
  lives = 5;
  creature_fast = lv.creatures.empty() ? 0 : lv.fast;
  g_creature_count = static_cast<int32_t>(lv.creatures.size());
  for (int32_t i = 1; i <= g_creature_count; ++i) {
    const levelc::creature& c = lv.creatures[static_cast<std::size_t>(i - 1)];
    creature_active(i) = 1;
    creature_x(i) = c.x;
    creature_y(i) = c.y;
    creature_dir(i) = c.dir;
    creature_type(i) = c.type;
    creature_turn(i) = c.turn;
  }
  slime_active = lv.slime_active;
  g_counters.slime_period = lv.slime_period;
}

// One pass of the frame loop without its drawing, sound and menus.
inline outcome frame() {
  counters& c = g_counters;
  if (c.time_timer >= 30 && player_alive == 1) {
    c.time_timer = 0;
    time_left -= 1;
    if (time_left == 0) {
      player_alive = 0;
      cave_set(player_x, player_y, cell_empty);
      g_blast_x = player_x;
      g_blast_y = player_y;
      cave_blast_diamonds();
    }
  } else {
    c.time_timer += 1;
  }
  if (tick_countdown == 0) {
    tick_parity = tick_parity == 0 ? 1 : 0;
    cave_queue_landing_sounds();
    for (auto& flag : g_sound_request) flag = 0;
    cave_apply_gravity();
    creature_check_crushed();
    if (creature_fast != 0) {
      creature_move_all();
    } else {
      if (c.creature_timer == 2) {
        creature_move_all();
        c.creature_timer = 0;
      }
      if (c.creature_timer < 2) c.creature_timer += 1;
    }
    creature_check_contacts();
    tick_countdown = tick_period;
  } else {
    tick_countdown -= 1;
  }
  if (move_countdown == 0) {
    player_step();
    move_countdown = move_period;
  } else {
    move_countdown -= 1;
  }
  if (c.slime_timer == c.slime_period && slime_active == 1) {
    slime_grow();
    c.slime_timer = 0;
  } else {
    c.slime_timer += 1;
  }
  if (c.blast_timer == 20) {
    cave_resolve_blasts();
    c.blast_timer = 0;
  } else {
    c.blast_timer += 1;
  }
  if (player_alive != 1) return outcome::dead;
  if (exit_state == 2) return outcome::finished;
  if (diamonds_collected >= diamonds_needed && exit_state == 0) {
    g_cave[exit_x][exit_y] = cell_exit;
    exit_state = 1;
  }
  return outcome::running;
}

// One player step: the symbol's keys held for the step's 6 frames.
inline outcome step(char symbol) {
  levelc::replay_keys_hold(symbol);
  for (int32_t f = 0; f <= move_period; ++f) {
    const outcome o = frame();
    if (o != outcome::running) return o;
  }
  return outcome::running;
}

}  // namespace levelsim
