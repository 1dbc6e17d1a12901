// The animation table: one row per cell code (row 33 the game-over loop),
// each cycling through a range of image numbers at its own pace.
#pragma once
#include <cstdint>

using std::int32_t;

constexpr int32_t anim_row_game_over = 33;
constexpr int32_t anim_rows = 34;
constexpr int32_t anim_fields = 5;  // image, first, last, countdown, delay

extern int32_t g_anim[anim_rows][anim_fields];

inline int32_t& anim_image(int32_t row) { return g_anim[row][0]; }
inline int32_t& anim_first(int32_t row) { return g_anim[row][1]; }
inline int32_t& anim_last(int32_t row) { return g_anim[row][2]; }
inline int32_t& anim_countdown(int32_t row) { return g_anim[row][3]; }
inline int32_t& anim_delay(int32_t row) { return g_anim[row][4]; }

// The rows a fresh process starts with.
void anim_set_initial_rows();
// Moves rows 1..33 on by one frame.
void anim_tick_all();
