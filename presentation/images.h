// Image numbers: each image is loaded once under its number and drawn by it.
#pragma once
#include <cstdint>

using std::int32_t;

// Runs of frames are named by their first number only, and later frames are reached by adding to
// it, so img_fire + 2 is 32. A run can only grow into free numbers.
constexpr int32_t img_empty = 0;
constexpr int32_t img_dirt = 1;
constexpr int32_t img_stone = 2;
constexpr int32_t img_steel_wall = 4;
constexpr int32_t img_wall = 5;
constexpr int32_t img_crystal = 20;
constexpr int32_t img_fire = 30;        // 30..32
constexpr int32_t img_creature_z = 70;  // 70..75
constexpr int32_t img_creature_x = 80;  // 80..83
constexpr int32_t img_slime = 90;       // 90..93
// The shade builder stores these three numbers in g_shade itself, and drawing uses the stored
// value directly as the image.
constexpr int32_t img_shade_lit = 100;
constexpr int32_t img_shade_dark = 101;
constexpr int32_t img_shade_border = 102;
constexpr int32_t img_clock = 105;
constexpr int32_t img_magic_wall = 110;  // 110..113
constexpr int32_t img_exit = 114;        // 114..115
constexpr int32_t img_game_over = 201;   // 201..221
constexpr int32_t img_troll = 666;
constexpr int32_t img_title = 777;
constexpr int32_t img_player_still = 1000;
// The walk animation plays first to first + 3, so both walking runs need four frames.
constexpr int32_t img_player_walk_right = 1001;  // 1001..1004
constexpr int32_t img_player_walk_left = 1005;   // 1005..1008
constexpr int32_t img_player_push_right = 1009;
constexpr int32_t img_player_push_left = 1010;
constexpr int32_t img_diamond = 3000;  // 3000..3005
