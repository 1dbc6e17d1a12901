// The player step: push countdown, snap, walk order, facing, diamonds.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "cave/cave_rules.h"
#include "cave/float_text.h"
#include "platform/keyboard_seam.h"
#include "platform/text.h"
#include "tests/cave/cave_fixture.h"

namespace {

// Runs player_step on small drawn caves with chosen keys held, then checks the cave, sound
// requests, facing and push_countdown. Together the tests fix the order within a step: a sideways
// push first, then a snap if space is held, or else a walk. SetUp starts the countdown at 5, so a
// test that wants a push in its first step must bring it to 0 beforehand.
class player_step_test : public cave_test {
 protected:
  void SetUp() override {
    cave_test::SetUp();
    push_countdown = 5;  // as after any ordinary step
  }
  // Each call sets the whole keyboard: keys from an earlier call are let go first, and the given
  // ones stay down over all player_step calls that follow.
  static void hold(const std::vector<int32_t>& keys) {
    seam_keys_release_all();
    for (int32_t key : keys) seam_key_set(key, true);
  }
};

// Dirt, stone, an empty cell and a diamond surround him and every direction is held with space, so
// a move, push or snap would show. The countdown still goes from 2 back to 5.
TEST_F(player_step_test, dead_player_does_nothing) {
  load("#####\n# o #\n#.P #\n# * #\n#####");
  player_alive = 0;
  push_countdown = 2;
  hold({key_left, key_up, key_space, key_right, key_down});
  player_step();
  expect_cave("#####\n# o #\n#.P #\n# * #\n#####");
  EXPECT_EQ(push_countdown, 5);
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(facing_x, 0);
  EXPECT_EQ(facing_y, 0);
}

// The countdown drops to 4, 3, 2, 1 and 0 in five waiting steps; the sixth step pushes and sets it
// to 5 again. Two pushes take twelve steps and bring him from x = 6 to x = 4.
TEST_F(player_step_test, held_push_waits_five_steps) {
  load("#######\n#   oP#\n#######", 1, 1);
  hold({key_left});
  const char* after_push[2] = {"#######\n#  oP #\n#######", "#######\n# oP  #\n#######"};
  for (int32_t push = 0; push < 2; ++push) {
    for (int32_t wait = 4; wait >= 0; --wait) {
      // Clears the push sound of the round before, so the silence checked below is that of this
      // step alone.
      for (auto& flag : g_sound_request) flag = 0;
      player_step();
      EXPECT_EQ(push_countdown, wait);
      EXPECT_TRUE(requests().empty());
    }
    player_step();
    expect_cave(after_push[push]);
    EXPECT_EQ(requests(), std::vector<int32_t>{snd_push});
    // Left is still held after the push, so the walk runs into the stone just moved and only turns
    // him.
    EXPECT_EQ(facing_x, 1);
    EXPECT_EQ(push_countdown, 5);
  }
  EXPECT_EQ(player_x, 4);
}

// With space held a push leaves the countdown at 0, so the next step pushes again without a wait.
// Space also rules out the walk, which is why facing_x stays 0.
TEST_F(player_step_test, push_with_space_repeats_every_step) {
  load("#######\n#   oP#\n#######", 1, 1);
  push_countdown = 0;
  hold({key_a, key_space});
  player_step();
  player_step();
  expect_cave("#######\n# oP  #\n#######");
  EXPECT_EQ(push_countdown, 0);
  EXPECT_EQ(facing_x, 0);
}

// The stone could be pushed, but the countdown is not yet 0. Such a step takes one off it and ends
// there, without even a turn.
TEST_F(player_step_test, waiting_push_blocks_every_other_move) {
  load("######\n#  . #\n# oP #\n#  * #\n######", 1, 1);
  hold({key_left, key_up, key_down, key_right});
  player_step();
  expect_cave("######\n#  . #\n# oP #\n#  * #\n######");
  EXPECT_EQ(facing_y, 0);
  EXPECT_EQ(push_countdown, 4);
}

// Push and walk share the sixth step: he goes left to x = 3, then up from there. A walk from the
// old cell would end at x = 4.
TEST_F(player_step_test, push_then_walk_from_the_new_cell) {
  load("######\n#.   #\n# oP #\n######", 1, 1);
  hold({key_left, key_up});
  for (int32_t i = 0; i < 5; ++i) player_step();
  expect_cave("######\n#.   #\n# oP #\n######");
  player_step();
  expect_cave("######\n#.P  #\n#o   #\n######");
  EXPECT_EQ(requests(), (std::vector<int32_t>{snd_push, snd_step_empty}));
  EXPECT_EQ(facing_y, 1);
  EXPECT_EQ(facing_x, 0);
  EXPECT_EQ(push_countdown, 5);
}

// A stone that cannot move starts no wait. The step goes on as a blocked walk, which turns him
// left and sets the countdown to 5.
TEST_F(player_step_test, stone_with_anything_but_empty_beyond_blocks) {
  for (char beyond : std::string(".o*eW#PZSM$?~-")) {
    SCOPED_TRACE(std::string("beyond ") + beyond);
    std::string before = std::string("#####\n#") + beyond + "oP#\n#####";
    load(before);
    // One of the symbols is P, which puts a second player cell in the row, so the position is set
    // by hand.
    player_x = 4;
    player_y = 2;
    facing_x = 0;
    push_countdown = 0;
    hold({key_left});
    player_step();
    expect_cave(before);
    EXPECT_EQ(player_x, 4);
    EXPECT_EQ(facing_x, 1);
    EXPECT_EQ(push_countdown, 5);
  }
}

// After the push the cell on his right is empty, yet he does not walk there: left comes before
// right in the walk too, and the stone blocks it.
TEST_F(player_step_test, left_push_comes_before_right) {
  load("#######\n# oPo #\n#######", 1, 1);
  push_countdown = 0;
  hold({key_left, key_right});
  player_step();
  expect_cave("#######\n#oP o #\n#######");
  EXPECT_EQ(requests(), std::vector<int32_t>{snd_push});
}

// The start values replace the 5 from SetUp, with which the stone would not move in the first
// step.
TEST_F(player_step_test, first_push_of_a_new_game_is_at_once) {
  cave_state_start_values();
  load("#####\n# oP#\n#####", 1, 1);
  hold({key_left});
  player_step();
  expect_cave("#####\n#oP #\n#####");
}

// The push moves him from x = 4 to x = 3, and the snap then removes the dirt above x = 3. Snapped
// dirt makes no sound.
TEST_F(player_step_test, space_push_then_snap_dirt_above) {
  load("######\n# .  #\n# oP #\n######", 1, 1);
  push_countdown = 0;
  hold({key_space, key_left, key_up});
  player_step();
  expect_cave("######\n#    #\n#oP  #\n######");
  EXPECT_EQ(push_countdown, 0);
  EXPECT_EQ(requests(), std::vector<int32_t>{snd_push});
}

// One step with space held. Left is tried first and right before up; a direction with nothing to
// take is passed over, and the search ends at the first cell emptied.
struct snap_case {
  const char* name;
  std::vector<int32_t> keys;
  const char* before;
  const char* after;
  std::vector<int32_t> sounds;
  int32_t collected;
};

void PrintTo(const snap_case& c, std::ostream* os) { *os << c.name; }

const snap_case snap_cases[] = {
    {"steel_left_dirt_right",
     {key_space, key_left, key_right},
     "######\n# #P.#\n######",
     "######\n# #P #\n######",
     {},
     0},
    {"order_left_right_up_down",
     {key_space, key_down, key_up, key_right, key_left},
     "#####\n# * #\n#.P*#\n# . #\n#####",
     "#####\n# * #\n# P*#\n# . #\n#####",
     {},
     0},
    {"right_before_up",
     {key_space, key_up, key_d},
     "#####\n# * #\n# P*#\n#####",
     "#####\n# * #\n# P #\n#####",
     {snd_diamond},
     1},
    {"down_with_s",
     {key_space, key_s},
     "#####\n# * #\n# P #\n# * #\n#####",
     "#####\n# * #\n# P #\n#   #\n#####",
     {snd_diamond},
     1},
    {"toward_empty_or_unpushable_stone",
     {key_space, key_up, key_left},
     "#####\n#   #\n#ooP#\n#####",
     "#####\n#   #\n#ooP#\n#####",
     {},
     0},
    {"space_alone", {key_space}, "#####\n# * #\n#.P.#\n#####", "#####\n# * #\n#.P.#\n#####", {}, 0},
};

class snap_cases_test : public player_step_test, public ::testing::WithParamInterface<snap_case> {};

// The countdown must keep its 3: with space held and no stone to push, a step neither counts down
// nor sets it back to 5.
TEST_P(snap_cases_test, snap_never_moves_the_player) {
  const snap_case& c = GetParam();
  load(c.before);
  push_countdown = 3;
  hold(c.keys);
  player_step();
  expect_cave(c.after);
  EXPECT_EQ(requests(), c.sounds);
  EXPECT_EQ(diamonds_collected, c.collected);
  EXPECT_EQ(push_countdown, 3);
  EXPECT_EQ(facing_x, 0);
  EXPECT_EQ(facing_y, 0);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(cases, snap_cases_test, ::testing::ValuesIn(snap_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// In facing_x 1 is left and 2 right; in facing_y 1 is up and 2 down.
struct walk_case {
  const char* name;
  std::vector<int32_t> keys;
  const char* after;
  std::vector<int32_t> sounds;
  int32_t facing_x, facing_y;
};

void PrintTo(const walk_case& c, std::ostream* os) { *os << c.name; }

// From (3, 3) with empty above, dirt below, a diamond left and the exit right.
const char* walk_room = "#####\n#   #\n#*Pe#\n# . #\n#####";
// Keys are pressed in reverse of the order the walk tries them (up, down, left, right), so a walk
// that followed the order of pressing would fail.
const walk_case walk_cases[] = {
    {"up_first", {key_right, key_left, key_down, key_up}, "#####\n# P #\n#* e#\n# . #\n#####", {snd_step_empty}, 0, 1},
    {"w_is_up", {key_w}, "#####\n# P #\n#* e#\n# . #\n#####", {snd_step_empty}, 0, 1},
    {"down_before_left", {key_right, key_left, key_s}, "#####\n#   #\n#* e#\n# P #\n#####", {snd_step_dirt}, 0, 2},
    {"left_before_right", {key_d, key_a}, "#####\n#   #\n#P e#\n# . #\n#####", {snd_diamond}, 1, 0},
    {"right_into_exit", {key_right}, "#####\n#   #\n#* P#\n# . #\n#####", {}, 2, 0},
    {"nothing_held", {}, "#####\n#   #\n#*Pe#\n# . #\n#####", {}, 0, 0},
};

class walk_cases_test : public player_step_test, public ::testing::WithParamInterface<walk_case> {};

TEST_P(walk_cases_test, walk_takes_the_first_held_direction) {
  const walk_case& c = GetParam();
  load(walk_room);
  push_countdown = 2;
  hold(c.keys);
  player_step();
  expect_cave(c.after);
  EXPECT_EQ(requests(), c.sounds);
  EXPECT_EQ(facing_x, c.facing_x);
  EXPECT_EQ(facing_y, c.facing_y);
  EXPECT_EQ(push_countdown, 5);
  EXPECT_EQ(cave_get(player_x, player_y), cell_player);
}

INSTANTIATE_TEST_SUITE_P(cases, walk_cases_test, ::testing::ValuesIn(walk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Left is free and held as well, but a blocked up does not pass the turn on. Only facing_y
// changes; facing_x keeps its 2.
TEST_F(player_step_test, blocked_walk_sets_facing_only) {
  for (const auto& s : cave_symbols) {
    if (s.code == cell_empty || s.code == cell_dirt || s.code == cell_diamond || s.code == cell_exit) continue;
    SCOPED_TRACE(std::string("above ") + s.symbol);
    load("#####\n#   #\n# P #\n#   #\n#####");
    cave_set(3, 2, s.code);
    facing_x = 2;
    facing_y = 0;
    for (auto& flag : g_sound_request) flag = 0;
    hold({key_up, key_left});
    player_step();
    EXPECT_EQ(player_x, 3);
    EXPECT_EQ(player_y, 3);
    EXPECT_EQ(cave_get(3, 2), s.code);
    EXPECT_EQ(cave_get(3, 3), cell_player);
    EXPECT_EQ(facing_y, 1);
    EXPECT_EQ(facing_x, 2);
    EXPECT_TRUE(requests().empty());
  }
}

TEST_F(player_step_test, exit_cell_counts_whatever_exit_state) {
  load("#####\n# Pe#\n#####");
  exit_state = 0;
  hold({key_right});
  player_step();
  EXPECT_EQ(exit_state, 2);
  EXPECT_EQ(player_x, 4);
}

TEST_F(player_step_test, walking_into_a_diamond) {
  load("#####\n# P #\n# * #\n#####");
  diamond_value = 10;
  score = 100;
  hold({key_down});
  player_step();
  EXPECT_EQ(score, 110);
  EXPECT_EQ(diamonds_collected, 1);
  EXPECT_EQ(requests(), std::vector<int32_t>{snd_diamond});
  EXPECT_EQ(float_active(1), 1);
  EXPECT_EQ(g_float_string[1], "+ 10");
  EXPECT_EQ(float_x_px(1), 3 * float_cell_factor);
  EXPECT_EQ(float_y_px(1), 2 * float_cell_factor);  // the cell he left
  EXPECT_EQ(float_speed(1), 3);
  EXPECT_EQ(float_color(1), color_rgb(63, 231, 2));
  EXPECT_EQ(player_y, 3);
}

// He stays at y = 3, so the text starts there and not at the diamond's row 2. The number keeps its
// own sign after the fixed plus, hence "+ -5".
TEST_F(player_step_test, snapping_a_diamond_floats_from_own_cell) {
  load("#####\n# * #\n# P #\n#####");
  diamond_value = -5;
  hold({key_space, key_up});
  player_step();
  EXPECT_EQ(score, -5);
  EXPECT_EQ(diamonds_collected, 1);
  EXPECT_EQ(g_float_string[1], "+ -5");
  EXPECT_EQ(float_y_px(1), 3 * float_cell_factor);
  EXPECT_EQ(cave_get(3, 2), cell_empty);
}

// 1 + INT_MAX wraps to INT_MIN, and the second diamond gives INT_MIN + INT_MAX = -1. Plain signed
// addition would overflow in the first sum.
TEST_F(player_step_test, score_wraps_with_a_damaged_diamond_value) {
  // A value from a damaged level file must not leave defined behaviour.
  load("#####\n# * #\n#*P #\n#####");
  diamond_value = INT_MAX;
  score = 1;
  hold({key_space, key_up});
  player_step();
  EXPECT_EQ(score, INT_MIN);
  hold({key_left});
  player_step();
  EXPECT_EQ(score, -1);
  EXPECT_EQ(diamonds_collected, 2);
}

// With every row in use the text is dropped, but score and count must not depend on it.
TEST_F(player_step_test, full_float_table_still_counts_the_diamond) {
  load("#####\n# * #\n# P #\n#####");
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 1;
  diamond_value = 7;
  hold({key_up});
  player_step();
  EXPECT_EQ(diamonds_collected, 1);
  EXPECT_EQ(score, 7);
  for (int32_t i = 1; i <= float_rows; ++i) EXPECT_NE(g_float_string[i], "+ 7");
}

// The last two spots are the ends of int32_t, where x + 1 or x - 1 would overflow. The loop checks
// no value: it passes when every call returns.
TEST_F(player_step_test, positions_outside_the_grid_are_harmless) {
  const int32_t spots[][2] = {{0, 0}, {41, 23}, {1, 1}, {40, 22}, {-3, 5}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
  const std::vector<int32_t> key_sets[] = {
      {key_left}, {key_right}, {key_up}, {key_down}, {key_space, key_left, key_right, key_up, key_down}};
  for (const auto& s : spots) {
    for (const auto& keys : key_sets) {
      std::memset(g_cave, 0, sizeof g_cave);
      player_x = s[0];
      player_y = s[1];
      push_countdown = 0;
      hold(keys);
      player_step();
    }
  }
  // From the outer ring he may walk and push within the grid.
  std::memset(g_cave, 0, sizeof g_cave);
  // Pushing right from column 0 moves the stone from x = 1 to x = 2 and the player to x = 1.
  player_x = 0;
  player_y = 5;
  g_cave[1][5] = cell_stone;
  push_countdown = 0;
  hold({key_right});
  player_step();
  EXPECT_EQ(player_x, 1);
  EXPECT_EQ(g_cave[2][5], cell_stone);
}

}  // namespace
