// Blasts, the player's blast and the settling of fire.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "cave/cave_rules.h"
#include "tests/cave/cave_fixture.h"

namespace {

// Most tests draw a small cave as text, set off a blast and compare the redrawn cave, the player's
// state and the requested sounds. Positions count from 1, column first.
class blasts_test : public cave_test {
 protected:
  // The blast functions take no arguments: the centre travels in g_blast_x and g_blast_y. A blast
  // that catches the player moves these to his position, so a test must not expect them to keep
  // the values given here.
  static void blast_at(int32_t x, int32_t y, void (*blast)()) {
    g_blast_x = x;
    g_blast_y = y;
    blast();
  }
};

TEST_F(blasts_test, square_spares_steel_but_for_the_centre) {
  // Every kind of cell around a steel-wall centre.
  player_x = player_y = 30;
  // Each blast is paired with the symbol of the fire it leaves. The steel at 3,3 is the centre and
  // burns, while the steel at 4,4 lies in the same square and stays. The player at 30,30 is too
  // far away to be caught.
  for (auto [blast, fire] : {std::pair{&cave_blast_diamonds, "$"}, std::pair{&cave_blast_empty, "%"}}) {
    load("#####\n#.oe#\n#W#S#\n#CZ#!\n#####");
    blast_at(3, 3, blast);
    std::string f = fire;
    expect_cave("#####\n#" + f + f + f + "#\n#" + f + f + f + "#\n#" + f + f + "#!\n#####");
    EXPECT_EQ(requests(), std::vector<int32_t>{snd_blast});
    EXPECT_EQ(player_alive, 1);
  }
}

TEST_F(blasts_test, every_code_but_steel_is_destroyed) {
  for (const auto& s : cave_symbols) {
    SCOPED_TRACE(std::string("neighbour ") + s.symbol);
    load("# #\n#  \n   ");
    // Position 1,1 is a corner of the square around 2,2, so every kind of cell is tried as a
    // diagonal neighbour.
    cave_set(1, 1, s.code);
    player_x = player_y = 30;
    blast_at(2, 2, cave_blast_empty);
    EXPECT_EQ(cave_get(1, 1), s.code == cell_steel_wall ? cell_steel_wall : cell_blast_empty);
  }
}

// The player on each of the eight neighbours dies and gets his own square,
// which decides the cells the two squares share.
TEST_F(blasts_test, player_on_any_neighbour_gets_his_own_square) {
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      SCOPED_TRACE("player at offset " + std::to_string(dx) + "," + std::to_string(dy));
      // Cleared on every turn, so that a request left by the previous offset cannot satisfy the
      // sound check below.
      for (auto& flag : g_sound_request) flag = 0;
      load("#########\n#       #\n#       #\n#       #\n#       #\n#       #\n#       #\n#       #\n#########");
      player_alive = 1;
      player_x = 5 + dx;
      player_y = 5 + dy;
      cave_set(player_x, player_y, cell_player);
      blast_at(5, 5, cave_blast_empty);
      EXPECT_EQ(player_alive, 0);
      // The centre has moved to the player, which shows that the second square was made around
      // him.
      EXPECT_EQ(g_blast_x, player_x);
      EXPECT_EQ(g_blast_y, player_y);
      EXPECT_EQ(requests(), std::vector<int32_t>{snd_blast});
      // The player is at most one cell from 5,5 and his square reaches one further, so fire stays
      // within 3 to 7. Checking 2 to 8 adds a ring that must remain empty.
      for (int32_t x = 2; x <= 8; ++x) {
        for (int32_t y = 2; y <= 8; ++y) {
          bool near_player = std::abs(x - player_x) <= 1 && std::abs(y - player_y) <= 1;
          bool near_centre = std::abs(x - 5) <= 1 && std::abs(y - 5) <= 1;
          // The player's square is tested first because it wins where the two overlap. With the
          // player at 6,5, columns 5 to 7 hold diamond fire and only column 4 keeps the empty
          // kind.
          int32_t expected = near_player ? cell_blast_diamond : near_centre ? cell_blast_empty : cell_empty;
          EXPECT_EQ(cave_get(x, y), expected) << "cell " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(blasts_test, player_blast_spares_steel_and_starts_no_other) {
  load("#####\n#   #\n# P #\n#   #\n#####");
  g_blast_x = 3;
  g_blast_y = 3;
  player_x = 2;  // a neighbour, yet the player's own blast never compares
  player_y = 2;
  cave_blast_player();
  expect_cave("#####\n#$$$#\n#$$$#\n#$$$#\n#####");
  EXPECT_EQ(player_alive, 1);
  EXPECT_EQ(g_blast_x, 3);
  EXPECT_EQ(requests(), std::vector<int32_t>{snd_blast});
}

TEST_F(blasts_test, centred_on_player_makes_one_square) {
  load("#######\n#     #\n#  P  #\n#     #\n#######");
  // A player exactly on the centre is not one of its neighbours, so no second square follows and
  // the fire stays of the empty kind.
  blast_at(player_x, player_y, cave_blast_empty);
  expect_cave("#######\n# %%% #\n# %%% #\n# %%% #\n#######");
  EXPECT_EQ(player_alive, 1);  // the caller's business
}

TEST_F(blasts_test, last_position_of_a_dead_player_is_blasted_again) {
  load("#######\n#     #\n#     #\n#     #\n#######");
  player_alive = 0;
  player_x = 4;
  player_y = 3;
  blast_at(3, 3, cave_blast_empty);
  // The position counts even when the player is already dead. The first square covers columns 2 to
  // 4, then his own covers 3 to 5, which leaves only column 2 with the first fire.
  expect_cave("#######\n#%$$$ #\n#%$$$ #\n#%$$$ #\n#######");
  EXPECT_EQ(player_alive, 0);
  EXPECT_EQ(g_blast_x, 4);
}

TEST_F(blasts_test, creature_table_is_left_alone) {
  load("#####\n# Z #\n#   #\n#   #\n#####");
  add_creature(1, 3, 2, dir_up, cell_creature_z);
  blast_at(3, 3, cave_blast_diamonds);
  // A blast changes the grid only: the creature's row stays active at 3,2 although that cell now
  // holds fire. Code that walks the table cannot assume the cell still shows the creature.
  EXPECT_EQ(creature_active(1), 1);
  EXPECT_EQ(creature_x(1), 3);
  EXPECT_EQ(creature_y(1), 2);
  EXPECT_EQ(cave_get(3, 2), cell_blast_diamond);
}

TEST_F(blasts_test, later_fire_decides) {
  load("######\n#    #\n#    #\n#    #\n######");
  player_x = player_y = 30;
  blast_at(3, 3, cave_blast_diamonds);
  blast_at(4, 3, cave_blast_empty);
  // The squares cover columns 2 to 4 and 3 to 5. The second overwrites the shared columns 3 and 4,
  // so only column 2 settles into diamonds.
  expect_cave("######\n#$%%%#\n#$%%%#\n#$%%%#\n######");
  cave_resolve_blasts();
  expect_cave("######\n#*   #\n#*   #\n#*   #\n######");
}

TEST_F(blasts_test, settling_covers_the_scan_area_only) {
  // Fire and flash in every corner of the scan area and in the border ring.
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) cave_set(x, y, cell_dirt);
  const int32_t fires[3] = {cell_blast_diamond, cell_blast_empty, cell_magic_flash};
  // Matched by index with the fires above: diamond fire becomes a diamond, the other two become
  // empty.
  const int32_t settled[3] = {cell_diamond, cell_empty, cell_empty};
  // The scan area runs from 2 to 39 across and 2 to 21 down: its four corners and one inner cell.
  // Fire in the ring outside it, set below, must stay unsettled.
  const int32_t spots[][2] = {{2, 2}, {39, 2}, {2, 21}, {39, 21}, {20, 10}};
  for (int32_t f = 0; f < 3; ++f) {
    SCOPED_TRACE("fire " + std::to_string(fires[f]));
    for (const auto& s : spots) cave_set(s[0], s[1], fires[f]);
    cave_set(1, 5, fires[f]);
    cave_set(40, 5, fires[f]);
    cave_set(5, 1, fires[f]);
    cave_set(5, 22, fires[f]);
    cave_resolve_blasts();
    for (const auto& s : spots) EXPECT_EQ(cave_get(s[0], s[1]), settled[f]);
    EXPECT_EQ(cave_get(1, 5), fires[f]);
    EXPECT_EQ(cave_get(40, 5), fires[f]);
    EXPECT_EQ(cave_get(5, 1), fires[f]);
    EXPECT_EQ(cave_get(5, 22), fires[f]);
    EXPECT_EQ(cave_get(3, 3), cell_dirt);
  }
}

TEST_F(blasts_test, centre_outside_the_grid_writes_only_inside) {
  // Off-grid centres from unchecked positions: nothing beyond the table is
  // touched, and the player is still found by position.
  const int32_t centres[][2] = {{0, 0},      {41, 23}, {-1, 5}, {42, 24}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN},
                                {INT_MAX, 5}};
  for (const auto& c : centres) {
    SCOPED_TRACE("centre " + std::to_string(c[0]) + "," + std::to_string(c[1]));
    load("##\n##");
    player_alive = 1;
    // Not next to any of the centres, so the player must survive every turn.
    player_x = player_y = 20;
    blast_at(c[0], c[1], cave_blast_empty);
    EXPECT_EQ(player_alive, 1);
  }
  // Checked after all the turns, so these cells show what the off-grid squares left on the table's
  // edge. Centre 0,0 reaches 0,0 and also 1,1, where the steel is spared; centre -1,5 reaches 0,4.
  EXPECT_EQ(g_cave[0][0], cell_blast_empty);
  EXPECT_EQ(g_cave[1][1], cell_steel_wall);
  EXPECT_EQ(g_cave[41][23], cell_blast_empty);
  EXPECT_EQ(g_cave[0][4], cell_blast_empty);

  player_alive = 1;
  // One column from the centre at the very end of the integer range: the neighbour test has to
  // find the player here without any grid cell to look at.
  player_x = INT_MAX - 1;
  player_y = INT_MAX;
  blast_at(INT_MAX, INT_MAX, cave_blast_empty);
  EXPECT_EQ(player_alive, 0);
}

}  // namespace
