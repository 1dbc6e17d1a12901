// A level played step by step on the game's own frame rules and level
// reader, called in the order of the game frame loop: what the planner
// proves is what the game does.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "cave/float_text.h"
#include "cave/frame_rules.h"
#include "cave/level_read.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/replay_keys.h"

namespace levelsim {

using std::int32_t;

enum class outcome { running, finished, dead };

// Everything the rules read or write that decides how play goes on.
struct snapshot {
  std::array<std::uint8_t, levelc::width * levelc::height> cave{};
  int32_t state[state_rows][2] = {};
  std::vector<std::array<int32_t, creature_fields>> creatures;
  int32_t crush_x = 0, crush_y = 0, crush_tick = 0;
  frame_counters count{};
};

inline int32_t g_creature_count = 0;

inline std::size_t cave_index(int32_t x, int32_t y) {
  return static_cast<std::size_t>((x - 1) * levelc::height + y - 1);
}

inline void save(snapshot& s) {
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) s.cave[cave_index(x, y)] = static_cast<std::uint8_t>(g_cave[x][y]);
  std::memcpy(s.state, g_state, sizeof g_state);
  s.creatures.resize(static_cast<std::size_t>(g_creature_count));
  for (int32_t i = 1; i <= g_creature_count; ++i)
    std::memcpy(s.creatures[static_cast<std::size_t>(i - 1)].data(), g_creature[i], sizeof g_creature[i]);
  s.crush_x = g_crush_x;
  s.crush_y = g_crush_y;
  s.crush_tick = g_crush_tick;
  s.count = g_frame_counters;
}

inline void restore(const snapshot& s) {
  for (int32_t x = 1; x <= levelc::width; ++x)
    for (int32_t y = 1; y <= levelc::height; ++y) g_cave[x][y] = s.cave[cave_index(x, y)];
  std::memcpy(g_state, s.state, sizeof g_state);
  for (int32_t i = 1; i <= g_creature_count; ++i)
    std::memcpy(g_creature[i], s.creatures[static_cast<std::size_t>(i - 1)].data(), sizeof g_creature[i]);
  g_crush_x = s.crush_x;
  g_crush_y = s.crush_y;
  g_crush_tick = s.crush_tick;
  g_frame_counters = s.count;
}

// A fresh program, a new game and the level's files, as the compiler
// writes them, read by the game's own reader.
inline void load(const levelc::level& lv) {
  std::memset(g_cave, 0, sizeof g_cave);
  cave_state_start_values();
  creature_clear_all();
  float_clear_all();
  g_crush_x = g_crush_y = g_crush_tick = 0;
  g_frame_counters = frame_counters{};
  lives = lives_start;
  level_read_cave(level_lines_of_text(levelc::cave_file(lv)));
  creature_fast = 0;
  level_read_info(level_lines_of_text(levelc::info_file(lv)));
  g_creature_count = static_cast<int32_t>(lv.creatures.size());
}

// One pass of the frame loop without its drawing, sound and menus.
inline outcome frame() {
  frame_level_clock();
  frame_rules_on_periods(nullptr);
  if (player_alive != 1) return outcome::dead;
  if (exit_state == exit_entered) return outcome::finished;
  frame_exit_opening();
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
