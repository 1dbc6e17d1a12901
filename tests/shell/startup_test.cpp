// Start values of a fresh process and the bounds-safe cell access.
#include <gtest/gtest.h>

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "presentation/anim.h"
#include "presentation/present_data.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/program.h"
#include "shell/program_main.h"
#include "shell/progress.h"

// Spoils a state row, a cave cell and the float text first, so the checks show that
// program_tables_start_values really rewrites them and does not lean on zeroed globals.
TEST(StartValues, GameStateFieldsVolumesAndTexts) {
  g_state[6][0] = 99;
  g_cave[3][3] = cell_stone;
  g_float_text = "x";
  program_tables_start_values();
  EXPECT_EQ(tick_period, 9);
  EXPECT_EQ(move_period, 5);
  EXPECT_EQ(player_alive, 1);
  EXPECT_EQ(next_bonus, 500);
  EXPECT_EQ(show_troll, 1);
  EXPECT_EQ(menu_choice, 1);
  EXPECT_EQ(pause_choice, 1);
  EXPECT_EQ(full_screen, 1);
  EXPECT_EQ(push_countdown, 0) << "0, not the 5 the player step reloads";
  EXPECT_EQ(time_left, 0);
  EXPECT_EQ(lives, 0);
  EXPECT_EQ(g_cave[3][3], cell_empty);
  EXPECT_EQ(g_float_text, "");
  // Indexed by n from 0 to snd_request_max; raising that limit needs a new entry here, or the loop
  // reads past the end.
  const int32_t volumes[] = {0, 255, 255, 255, 255, 255, 255, 20, 20, 100, 255};
  for (int32_t n = 0; n <= snd_request_max; ++n) EXPECT_EQ(g_sound_volume[n], volumes[n]) << n;
  EXPECT_EQ(g_title, "Velmora [ Remake ] v0.5 Linux 32");
  EXPECT_EQ(g_version_text, "v0.5 Linux 32");
  EXPECT_EQ(g_set_name, "a");
  EXPECT_EQ(g_event_timeout, 1);
  EXPECT_EQ(g_level, 0);
  EXPECT_EQ(current_set, 0);
}

// An animation starts on its first image with its countdown at 0, whatever its delay: row 3 shows
// 3000, runs to 3005 and has delay 5. Rows with equal first and last are still pictures, and row
// 11 stands for one left at zeros.
TEST(StartValues, AnimationRows) {
  program_tables_start_values();
  struct {
    int32_t row, first, last, delay;
  } rows[] = {{0, 0, 0, 0},       {1, 1, 1, 0},        {2, 2, 2, 0},       {3, 3000, 3005, 5}, {4, 4, 4, 0},
              {5, 5, 5, 0},       {6, 1001, 1004, 15}, {7, 70, 75, 5},     {8, 80, 83, 5},     {9, 90, 93, 10},
              {10, 110, 113, 15}, {20, 20, 20, 0},     {25, 114, 115, 20}, {30, 30, 30, 0},    {31, 31, 31, 0},
              {32, 32, 32, 0},    {33, 201, 221, 4},   {11, 0, 0, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(anim_image(r.row), r.first) << r.row;
    EXPECT_EQ(anim_first(r.row), r.first) << r.row;
    EXPECT_EQ(anim_last(r.row), r.last) << r.row;
    EXPECT_EQ(anim_countdown(r.row), 0) << r.row;
    EXPECT_EQ(anim_delay(r.row), r.delay) << r.row;
  }
}

TEST(CellAccess, OutsideTheGridReadsSteelAndIsNeverWritten) {
  program_tables_start_values();
  // One step past each edge of the 42 by 24 grid, then the extreme integers, for which an index
  // worked out before the range check could overflow.
  const int32_t outside[][2] = {{-1, 5}, {42, 5}, {5, -1}, {5, 24}, {INT32_MIN, INT32_MAX}};
  for (const auto& p : outside) {
    EXPECT_EQ(cave_get(p[0], p[1]), cell_steel_wall);
    cave_set(p[0], p[1], cell_diamond);
  }
  // Scans the whole grid, since a stray write could land in a neighbouring column instead of near
  // the edge it missed.
  for (const auto& column : g_cave)
    for (int32_t cell : column) ASSERT_EQ(cell, cell_empty);
  cave_set(0, 0, cell_stone);
  EXPECT_EQ(cave_get(0, 0), cell_stone) << "the outer ring is inside the grid";
  // The far corner, 41 and 23, is the last valid cell; reading g_cave directly shows that cave_set
  // keeps the column, row order.
  cave_set(41, 23, cell_dirt);
  EXPECT_EQ(g_cave[41][23], cell_dirt);
}

// The ended state is final: control_step reports false, and a later control_goto to the menu is
// ignored, so code that still asks for a state change during the end cannot revive the loop.
TEST(ProgramEnd, StopsTheControlLoopForGood) {
  program_tables_start_values();
  program_end();
  EXPECT_FALSE(control_step());
  control_goto(game_state::main_menu);
  EXPECT_EQ(g_game_state, game_state::ended);
}
