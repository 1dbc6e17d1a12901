// Each cave test starts from the tables of a fresh process.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/seam.h"
#include "tests/cave/cave_picture.h"

// Gives the cave tests a common base that zeroes the shared tables before each test and releases
// the keys both before and after it. A test loads a picture into the grid, adds creature rows,
// calls the rules and compares the grid with a second picture. Loading a picture writes only the
// grid and the player position, so a creature also needs an add_creature call, which in turn
// leaves the grid alone.
class cave_test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_cave, 0, sizeof g_cave);
    std::memset(g_creature, 0, sizeof g_creature);
    std::memset(g_slime_mark, 0, sizeof g_slime_mark);
    std::memset(g_sound_request, 0, sizeof g_sound_request);
    std::memset(g_float, 0, sizeof g_float);
    for (auto& text : g_float_string) text.clear();
    g_float_x = g_float_y = g_float_speed = g_float_color = 0;
    g_float_text.clear();
    g_blast_x = g_blast_y = 0;
    g_crush_x = g_crush_y = g_crush_tick = 0;
    cave_state_start_values();
    seam_keys_release_all();
    seam_log_clear();
  }
  void TearDown() override { seam_keys_release_all(); }

  static void load(const std::string& picture, int32_t left = 1, int32_t top = 1) {
    cave_load_picture(picture, left, top);
  }
  // The grid under the picture's rectangle must match it.
  static void expect_cave(const std::string& picture, int32_t left = 1, int32_t top = 1) {
    EXPECT_EQ(cave_print_like(picture, left, top), cave_picture_text(picture));
  }

  static void add_creature(int32_t i, int32_t x, int32_t y, int32_t dir, int32_t type, int32_t turn = 0) {
    creature_active(i) = 1;
    creature_x(i) = x;
    creature_y(i) = y;
    creature_dir(i) = dir;
    creature_type(i) = type;
    creature_turn(i) = turn;
  }

  // The raised request flags 1..10, e.g. {snd_push, snd_step_empty}.
  static std::vector<int32_t> requests() {
    std::vector<int32_t> raised;
    // Flag 0 is not looked at, and the result comes in ascending order, so an expected list must
    // be written in that order too.
    for (int32_t n = 1; n <= snd_request_max; ++n)
      if (g_sound_request[n] != 0) raised.push_back(n);
    return raised;
  }
};
