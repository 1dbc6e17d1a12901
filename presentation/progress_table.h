// The progress table: set being played, level latch, unlocked and selected level per set.
#pragma once
#include <cstdint>

using std::int32_t;

constexpr int32_t level_sets = 4;
constexpr int32_t levels_per_set = 16;

extern int32_t g_progress[level_sets + 1][2];

// Row 0: the set being played and the menu's Left/Right latch.
inline int32_t& current_set = g_progress[0][0];
inline int32_t& level_key_latch = g_progress[0][1];
// Rows 1..4: highest unlocked and selected level of each set.
inline int32_t& highest_level(int32_t set) { return g_progress[set][0]; }
inline int32_t& selected_level(int32_t set) { return g_progress[set][1]; }
