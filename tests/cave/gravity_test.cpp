// Falling, rolling, the magic wall, landing sounds and the pending crush.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_rules.h"
#include "tests/cave/cave_fixture.h"

namespace {

// Checks how stones and diamonds fall and roll, which landings are heard and how a falling object
// kills the player. Pictures are loaded, moved on by one or more ticks and compared, together with
// the raised sounds. Landing sounds are predicted from the grid before anything moves, so they
// must be queued ahead of gravity. An object that comes to rest above the player only leaves a
// crush record; a later gravity call with the other tick_parity carries it out or drops it.
class gravity_test : public cave_test {
 protected:
  // One game tick's gravity part, as the frame loop runs it; returns the
  // sounds raised during it.
  static std::vector<int32_t> tick() {
    // Switches between 0 and 1. Without the change a pending crush would wait forever.
    tick_parity = 1 - tick_parity;
    for (auto& flag : g_sound_request) flag = 0;
    cave_queue_landing_sounds();
    cave_apply_gravity();
    return requests();
  }
};

// The sounds must be listed in ascending order, as requests() returns them.
struct tick_expect {
  std::vector<int32_t> sounds;
  const char* after;
};

// The picture before is placed at (left, top), which lets a case put an object in the scanned area
// or on the border. Each entry of ticks continues from the grid the previous one left.
struct gravity_case {
  const char* name;
  const char* before;
  int32_t left, top;
  std::vector<tick_expect> ticks;
};

// The stack falls as a whole because lower rows are handled first, so each stone finds the cell
// below already vacated. An object that has rolled waits until the next tick before it falls. A
// stone reaching the gap above a magic wall leaves '!' there and comes out below the wall as a
// diamond, a diamond comes out as a stone, and either needs a free cell below the wall.
const std::vector<gravity_case> gravity_cases = {
    {"stack_moves_down_as_a_whole",
     "###\n#o#\n#o#\n#o#\n# #\n#.#",
     9,
     4,
     {{{snd_dirt}, "###\n# #\n#o#\n#o#\n#o#\n#.#"}, {{}, "###\n# #\n#o#\n#o#\n#o#\n#.#"}}},
    {"right_roll_skips_the_cell_it_rolled_into",
     "####\n#o #\n#W #\n## #\n##.#",
     9,
     4,
     {{{}, "####\n# o#\n#W #\n## #\n##.#"},
      {{}, "####\n#  #\n#Wo#\n## #\n##.#"},
      {{snd_dirt}, "####\n#  #\n#W #\n##o#\n##.#"}}},
    {"left_stone_takes_the_shared_gap",
     "#####\n#o o#\n#W W#\n##W##",
     9,
     4,
     {{{}, "#####\n# oo#\n#W W#\n##W##"}, {{snd_stone}, "#####\n#  o#\n#WoW#\n##W##"}}},
    {"magic_wall_turns_stone_into_diamond",
     "###\n#o#\n# #\n#M#\n# #\n# #\n#.#",
     9,
     3,
     {{{snd_magic_wall}, "###\n# #\n#!#\n#M#\n#*#\n# #\n#.#"}, {{snd_diamond}, "###\n# #\n#!#\n#M#\n# #\n#*#\n#.#"}}},
    {"magic_wall_loses_stone_over_dirt",
     "###\n#o#\n# #\n#M#\n#.#",
     9,
     3,
     {{{snd_magic_wall}, "###\n# #\n#!#\n#M#\n#.#"}}},
    {"magic_wall_turns_diamond_into_stone",
     "###\n#*#\n# #\n#M#\n# #\n# #\n#.#",
     9,
     3,
     {{{snd_diamond, snd_magic_wall}, "###\n# #\n#!#\n#M#\n#o#\n# #\n#.#"},
      {{snd_dirt}, "###\n# #\n#!#\n#M#\n# #\n#o#\n#.#"}}},
    {"next_object_lies_on_the_flash", "###\n#o#\n#!#\n#M#\n# #", 9, 3, {{{}, "###\n#o#\n#!#\n#M#\n# #"}}},
    {"landing_predicted_though_object_below_falls",
     "###\n#o#\n# #\n#o#\n# #\n#.#",
     9,
     4,
     {{{snd_stone, snd_dirt}, "###\n# #\n#o#\n# #\n#o#\n#.#"}, {{snd_stone}, "###\n# #\n# #\n#o#\n#o#\n#.#"}}},
    {"both_sides_free_rolls_left", "#####\n# o #\n# o #\n# # #", 1, 1, {{{}, "#####\n#o  #\n# o #\n# # #"}}},
    {"left_roll_falls_only_next_tick",
     "####\n# o#\n# W#\n# ##\n#.##",
     1,
     1,
     {{{}, "####\n#o #\n# W#\n# ##\n#.##"}, {{}, "####\n#  #\n#oW#\n# ##\n#.##"}}},
    {"diamond_on_wall_rolls_right_then_falls",
     "####\n#* #\n#W #\n##.#",
     1,
     1,
     {{{}, "####\n# *#\n#W #\n##.#"}, {{snd_diamond}, "####\n#  #\n#W*#\n##.#"}}},
    {"diamond_on_diamond_rolls", "####\n# *#\n# *#\n# .#", 1, 1, {{{}, "####\n#* #\n# *#\n# .#"}}},
    {"stone_placed_on_magic_wall_stays", "###\n#o#\n#M#\n# #", 1, 1, {{{}, "###\n#o#\n#M#\n# #"}}},
    {"object_on_player_stays", "###\n#o#\n#P#\n# #", 1, 1, {{{}, "###\n#o#\n#P#\n# #"}}},
    {"side_gap_needs_empty_cell_below", "####\n# o#\n#.W#", 1, 1, {{{}, "####\n# o#\n#.W#"}}},
    {"border_row_22_is_not_scanned", "#######\n#     #\n#o    #", 33, 20, {{{}, "#######\n#     #\n#o    #"}}},
    {"border_row_1_is_not_scanned", "#o#\n# #\n# #", 1, 1, {{{}, "#o#\n# #\n# #"}}},
    {"border_column_40_is_not_scanned", "# o\n#  \n###", 38, 5, {{{}, "# o\n#  \n###"}}},
};

void PrintTo(const gravity_case& c, std::ostream* os) { *os << c.name; }

class gravity_cases_test : public gravity_test, public ::testing::WithParamInterface<gravity_case> {};

TEST_P(gravity_cases_test, ticks_give_pictures_and_sounds) {
  const gravity_case& c = GetParam();
  load(c.before, c.left, c.top);
  for (std::size_t t = 0; t < c.ticks.size(); ++t) {
    SCOPED_TRACE("tick " + std::to_string(t + 1));
    EXPECT_EQ(tick(), c.ticks[t].sounds);
    expect_cave(c.ticks[t].after, c.left, c.top);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, gravity_cases_test, ::testing::ValuesIn(gravity_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every support that is not stone, brick wall or diamond holds its object.
TEST_F(gravity_test, only_stone_wall_and_diamond_are_roll_off) {
  const std::string supports = " .o#WPZXSMCe$%!?~-*";
  for (char object : std::string("o*")) {
    for (char support : supports) {
      SCOPED_TRACE(std::string("object ") + object + " on " + support);
      // The object is at (3, 2) and its support at (3, 3). Steel under the support keeps a stone
      // or diamond there from falling itself, and both sides are open, so the object rolls if the
      // support allows it.
      std::string before = std::string("#####\n# ") + object + " #\n# " + support + " #\n# # #";
      load(before);
      tick();
      bool rolls = support == 'o' || support == 'W' || support == '*';
      bool falls = support == ' ';
      std::string expected = before;
      if (falls) expected = std::string("#####\n#   #\n# ") + object + " #\n# # #";
      else if (rolls) expected = std::string("#####\n#") + object + "  #\n# " + support + " #\n# # #";
      expect_cave(expected);
    }
  }
}

TEST_F(gravity_test, landing_sound_depends_on_cell_under_the_gap) {
  const std::string unders = ".o#*WPZXSMCe$%!?~- ";
  for (char under : unders) {
    SCOPED_TRACE(std::string("under ") + under);
    std::vector<int32_t> stone_sound;
    if (under == '.') stone_sound = {snd_dirt};
    // Any other cell under the gap, a creature or the player for example, leaves the stone silent.
    if (under == 'o' || under == '#' || under == '*' || under == 'W') stone_sound = {snd_stone};
    std::vector<int32_t> diamond_sound;
    // A diamond is heard on everything but a further gap, where it has not landed yet.
    if (under != ' ') diamond_sound = {snd_diamond};

    // These checks bypass tick(), which would otherwise clear the flags.
    for (auto& flag : g_sound_request) flag = 0;
    load(std::string("###\n#o#\n# #\n#") + under + "#");
    cave_queue_landing_sounds();
    EXPECT_EQ(requests(), stone_sound);
    // Queueing sounds only reads the grid; the stone has not moved.
    expect_cave(std::string("###\n#o#\n# #\n#") + under + "#");

    for (auto& flag : g_sound_request) flag = 0;
    load(std::string("###\n#*#\n# #\n#") + under + "#");
    cave_queue_landing_sounds();
    EXPECT_EQ(requests(), diamond_sound);
  }
}

TEST_F(gravity_test, landing_sounds_only_in_scan_area) {
  // A stone in the border ring over a gap is never looked at.
  load("#o#\n# #\n#o#", 20, 1);
  cave_queue_landing_sounds();
  EXPECT_EQ(requests(), std::vector<int32_t>{});
}

// The crush waits one tick of the other parity; three outcomes of the
// player's move in between.
TEST_F(gravity_test, crush_is_carried_out_a_tick_later) {
  for (char object : std::string("o*")) {
    SCOPED_TRACE(std::string("object ") + object);
    load(std::string("#####\n# ") + object + " #\n#   #\n# P #\n#   #\n#   #\n#####", 8, 4);
    tick_parity = 0;
    player_alive = 1;
    // Only a diamond's landing on the player is heard.
    EXPECT_EQ(tick(), object == '*' ? std::vector<int32_t>{snd_diamond} : std::vector<int32_t>{});
    int32_t parity = tick_parity;
    // The object fell from (10, 5) to (10, 6). The record names the player's cell below it and the
    // parity of this tick, and he is still alive.
    EXPECT_EQ(g_crush_x, 10);
    EXPECT_EQ(g_crush_y, 7);
    EXPECT_EQ(g_crush_tick, parity);
    EXPECT_EQ(player_alive, 1);
    expect_cave(std::string("#####\n#   #\n# ") + object + " #\n# P #\n#   #\n#   #\n#####", 8, 4);

    for (auto& flag : g_sound_request) flag = 0;
    tick();
    EXPECT_EQ(player_alive, 0);
    // A position of 0, 0 means that no crush is pending; g_crush_tick keeps its old value.
    EXPECT_EQ(g_crush_x, 0);
    EXPECT_EQ(g_crush_y, 0);
    EXPECT_EQ(g_crush_tick, parity);
    EXPECT_EQ(g_blast_x, 10);
    EXPECT_EQ(g_blast_y, 7);
    EXPECT_EQ(requests(), std::vector<int32_t>{snd_blast});
    // The blast is centred on (10, 7) and covers rows 6..8, so the object that fell on him is gone
    // too.
    expect_cave("#####\n#   #\n#$$$#\n#$$$#\n#$$$#\n#   #\n#####", 8, 4);
  }
}

TEST_F(gravity_test, crush_dropped_when_player_stepped_aside) {
  load("#####\n# o #\n#   #\n# P #\n#   #\n#####", 8, 4);
  tick();
  // Plays the player's move by hand: the grid and player_x must change together, while the record
  // still names (10, 7).
  cave_set(10, 7, cell_empty);
  cave_set(9, 7, cell_player);
  player_x = 9;
  tick();
  EXPECT_EQ(player_alive, 1);
  // The recorded cell no longer holds the player, so the record is cleared without a blast, and
  // the stone falls on into the cell he left.
  EXPECT_EQ(g_crush_x, 0);
  EXPECT_EQ(g_crush_y, 0);
  expect_cave("#####\n#   #\n#   #\n#Po #\n#   #\n#####", 8, 4);
}

TEST_F(gravity_test, player_stepping_down_is_followed) {
  load("#####\n# o #\n#   #\n# P #\n#   #\n#   #\n#####", 8, 4);
  tick();
  int32_t first_parity = tick_parity;
  cave_set(10, 7, cell_empty);
  cave_set(10, 8, cell_player);
  player_y = 8;
  tick();
  EXPECT_EQ(player_alive, 1);
  // The old record for (10, 7) lapses, the stone falls there and a new record is made for (10, 8)
  // with this tick's parity. He therefore gets one more tick before he dies.
  EXPECT_EQ(g_crush_x, 10);
  EXPECT_EQ(g_crush_y, 8);
  EXPECT_EQ(g_crush_tick, 1 - first_parity);
  tick();
  EXPECT_EQ(player_alive, 0);
  expect_cave("#####\n#   #\n#   #\n#$$$#\n#$$$#\n#$$$#\n#####", 8, 4);
}

TEST_F(gravity_test, crush_waits_for_other_parity) {
  load("#####\n# o #\n#   #\n# P #\n#####", 9, 4);
  // Gravity is called directly here, because tick() would flip the parity each time.
  tick_parity = 1;
  cave_apply_gravity();
  cave_apply_gravity();  // same parity: the record stays pending
  EXPECT_EQ(player_alive, 1);
  EXPECT_EQ(g_crush_x, 11);
  tick_parity = 0;
  cave_apply_gravity();
  EXPECT_EQ(player_alive, 0);
}

TEST_F(gravity_test, crush_clears_player_position_not_crush_cell) {
  // A pending record whose cell holds a player code but the player stands
  // elsewhere: his real cell is cleared, the blast is at the crush cell.
  load("#######\n#     #\n# P   #\n#     #\n#   P #\n#     #\n#######", 1, 1);
  player_x = 5;
  player_y = 5;
  g_crush_x = 3;
  g_crush_y = 3;
  // Parity 0 in the record against a current 1 makes the crush due in this very call.
  g_crush_tick = 0;
  tick_parity = 1;
  cave_apply_gravity();
  EXPECT_EQ(player_alive, 0);
  EXPECT_EQ(g_blast_x, 3);
  EXPECT_EQ(g_blast_y, 3);
  // The 'P' at (5, 5) lies outside the blast's columns 2..4 and rows 2..4, so it vanishes only
  // because the player's own position is cleared.
  expect_cave("#######\n#$$$  #\n#$$$  #\n#$$$  #\n#     #\n#     #\n#######", 1, 1);
}

TEST_F(gravity_test, lower_row_changes_are_seen_by_upper_rows) {
  // A stone rolling left into the gap under another stone's column blocks it.
  load("#####\n##o##\n#  o#\n#  W#\n#####", 1, 1);
  // Row 3 is handled before row 2: the stone at (4, 3) rolls off the brick wall into (3, 3), and
  // the one at (3, 2) then finds its gap filled. In the other order the upper stone would have
  // dropped in first.
  tick();
  expect_cave("#####\n##o##\n# o #\n#  W#\n#####", 1, 1);
}

TEST_F(gravity_test, magic_wall_in_row_22_puts_object_into_outer_ring) {
  load("###\n#o#\n# #\n#M#", 20, 19);
  tick();
  // The picture puts the magic wall at (21, 22). The stone enters the gap above it, where the
  // flash stays, and comes out below in row 23, outside the level area.
  EXPECT_EQ(cave_get(21, 21), cell_magic_flash);
  EXPECT_EQ(g_cave[21][23], cell_diamond);
}

}  // namespace
