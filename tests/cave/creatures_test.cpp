// Creatures: moving along walls, crushed, touching the player or slime.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>
#include <vector>

#include "cave/cave_rules.h"
#include "tests/cave/cave_fixture.h"

namespace {

// Checks how creatures move, get crushed and react to a player or slime beside them. A creature
// exists twice, as a table row and as a code in the grid, and the rules start from the row, so the
// tests set up both and can make them disagree on purpose. Moving, crushing and contacts are
// separate calls, run alone or one after another where the result of one matters to the next. In
// the expected pictures '$' and '%' are the two kinds of blast, and where squares overlap the
// later one shows.
class creatures_test : public cave_test {
 protected:
  // An open 9 x 9 room with its centre at (5, 5).
  static void open_room() {
    load("#########\n#       #\n#       #\n#       #\n#       #\n#       #\n#       #\n#       #\n#########");
  }
};

int32_t dx_of(int32_t dir) { return dir == dir_right ? 1 : dir == dir_left ? -1 : 0; }
// Rows count downwards, so dir_down is +1; a horizontal direction gives 0.
int32_t dy_of(int32_t dir) { return dir == dir_down ? 1 : dir == dir_up ? -1 : 0; }

// With turn 0 a creature tries its right-hand side first, then ahead, left and back; turn 1 swaps
// right and left. Heading up, this gives right, up, left, down for turn 0 and left, up, right,
// down for turn 1.
struct order_case {
  int32_t dir, turn;
  int32_t candidates[4];
};

// Candidate order for every direction and turn preference.
const order_case orders[] = {
    {dir_up, 0, {dir_right, dir_up, dir_left, dir_down}},   {dir_right, 0, {dir_down, dir_right, dir_up, dir_left}},
    {dir_down, 0, {dir_left, dir_down, dir_right, dir_up}}, {dir_left, 0, {dir_up, dir_left, dir_down, dir_right}},
    {dir_up, 1, {dir_left, dir_up, dir_right, dir_down}},   {dir_right, 1, {dir_up, dir_right, dir_down, dir_left}},
    {dir_down, 1, {dir_right, dir_down, dir_left, dir_up}}, {dir_left, 1, {dir_down, dir_left, dir_up, dir_right}},
};

TEST_F(creatures_test, takes_first_free_candidate) {
  for (const order_case& o : orders) {
    // Open candidates k..3 only: the creature must take candidate k.
    for (int32_t k = 0; k < 4; ++k) {
      SCOPED_TRACE("dir " + std::to_string(o.dir) + " turn " + std::to_string(o.turn) + " first free " +
                   std::to_string(k));
      // Loaded afresh for each k, because the previous move changed the grid. The corners are
      // dirt, so only the four side cells matter.
      load("#####\n#...#\n#.X.#\n#...#\n#####");
      // Candidates before k become dirt. For dir_up, turn 0 and k = 2, right and up are blocked,
      // so the creature must go left to (2, 3).
      for (int32_t j = 0; j < 4; ++j)
        cave_set(3 + dx_of(o.candidates[j]), 3 + dy_of(o.candidates[j]), j >= k ? cell_empty : cell_dirt);
      add_creature(1, 3, 3, o.dir, cell_creature_x, o.turn);
      creature_move_all();
      int32_t taken = o.candidates[k];
      EXPECT_EQ(creature_dir(1), taken);
      EXPECT_EQ(creature_x(1), 3 + dx_of(taken));
      EXPECT_EQ(creature_y(1), 3 + dy_of(taken));
      EXPECT_EQ(cave_get(creature_x(1), creature_y(1)), cell_creature_x);
      EXPECT_EQ(cave_get(3, 3), cell_empty);
    }
  }
}

TEST_F(creatures_test, boxed_in_stays_whatever_the_diagonals) {
  // Every non-empty code blocks; free diagonals do not help.
  for (const auto& s : cave_symbols) {
    if (s.code == cell_empty) continue;
    SCOPED_TRACE(std::string("blocked by ") + s.symbol);
    load(" # \n#X#\n   ");
    // The same code goes on all four sides of (2, 2), replacing the walls of the picture, while
    // the corners stay empty.
    cave_set(2, 1, s.code);
    cave_set(1, 2, s.code);
    cave_set(3, 2, s.code);
    cave_set(2, 3, s.code);
    add_creature(1, 2, 2, dir_left, cell_creature_x, 1);
    creature_move_all();
    EXPECT_EQ(creature_x(1), 2);
    EXPECT_EQ(creature_y(1), 2);
    // A failed search must leave the direction alone as well, or the next tick would start from
    // another candidate order.
    EXPECT_EQ(creature_dir(1), dir_left);
    EXPECT_EQ(cave_get(2, 2), cell_creature_x);
  }
}

TEST_F(creatures_test, circles_in_open_space) {
  struct {
    int32_t turn;
    // In open space the first candidate is free at every step, so the creature turns each time and
    // closes a 2 x 2 loop in four steps. Turn 0 from (20, 10) heading up goes right, down, left,
    // up.
    int32_t path[4][2];
  } const cases[] = {
      {0, {{21, 10}, {21, 11}, {20, 11}, {20, 10}}},
      {1, {{19, 10}, {19, 11}, {20, 11}, {20, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("turn " + std::to_string(c.turn));
    open_room();
    // Widens the room to the whole level inside its border, because the loop around (20, 10) lies
    // outside the 9 x 9 picture.
    for (int32_t x = 2; x <= 39; ++x)
      for (int32_t y = 2; y <= 21; ++y) cave_set(x, y, cell_empty);
    cave_set(20, 10, cell_creature_z);
    add_creature(1, 20, 10, dir_up, cell_creature_z, c.turn);
    // The second lap shows that four steps restore the direction as well as the position.
    for (int32_t lap = 0; lap < 2; ++lap) {
      for (const auto& cell : c.path) {
        creature_move_all();
        EXPECT_EQ(creature_x(1), cell[0]);
        EXPECT_EQ(creature_y(1), cell[1]);
      }
    }
  }
}

TEST_F(creatures_test, left_hand_creature_goes_up_its_wall_then_turns_right) {
  load("#####\n#.  #\n#.  #\n#.  #\n#.X #\n#####");
  add_creature(1, 3, 5, dir_up, cell_creature_x, 1);
  // The dirt in column 2 blocks the preferred left side, so the second candidate, straight ahead,
  // is taken on each of these moves.
  for (int32_t row = 4; row >= 2; --row) {
    creature_move_all();
    EXPECT_EQ(creature_x(1), 3);
    EXPECT_EQ(creature_y(1), row);
    EXPECT_EQ(creature_dir(1), dir_up);
  }
  // At (3, 2) left is dirt and up is steel, so the third candidate, right, is the first free one.
  creature_move_all();
  EXPECT_EQ(creature_x(1), 4);
  EXPECT_EQ(creature_y(1), 2);
  EXPECT_EQ(creature_dir(1), dir_right);
  expect_cave("#####\n#. X#\n#.  #\n#.  #\n#.  #\n#####");
}

TEST_F(creatures_test, later_rows_see_earlier_moves) {
  // A corridor one cell high whose only free cell next to the creatures is (5, 3), so the order of
  // the table rows decides whether the left creature can move.
  const char* room = "######\n##### \n#.XX #\n##### ";
  // Row 1 leaves (4, 3) before row 2, boxed in but for that cell, moves.
  load(room);
  add_creature(1, 4, 3, dir_right, cell_creature_x);
  add_creature(2, 3, 3, dir_right, cell_creature_x);
  creature_move_all();
  EXPECT_EQ(creature_x(1), 5);
  EXPECT_EQ(creature_x(2), 4);
  expect_cave("######\n##### \n#. XX#\n##### ");
  // Exchanged rows: the boxed-in creature comes first and stays.
  load(room);
  add_creature(1, 3, 3, dir_right, cell_creature_x);
  add_creature(2, 4, 3, dir_right, cell_creature_x);
  creature_move_all();
  EXPECT_EQ(creature_x(1), 3);
  EXPECT_EQ(creature_x(2), 5);
  expect_cave("######\n##### \n#.X X#\n##### ");
}

TEST_F(creatures_test, odd_rows) {
  // Inactive rows, bad directions and turns never move; an odd type is
  // written as it is.
  struct {
    // The active field must be exactly 1; a row holding 2 is treated like an inactive one.
    int32_t active, dir, turn, type;
    bool moves;
  } const cases[] = {
      {0, dir_up, 0, cell_creature_x, false}, {2, dir_up, 0, cell_creature_x, false},
      {1, 0, 0, cell_creature_x, false},      {1, 5, 0, cell_creature_x, false},
      {1, dir_up, 2, cell_creature_x, false}, {1, dir_up, -1, cell_creature_x, false},
      {1, dir_up, 0, cell_crystal, true},
  };
  for (const auto& c : cases) {
    open_room();
    cave_set(5, 5, c.type);
    add_creature(1, 5, 5, c.dir, c.type, c.turn);
    // Set after add_creature, which always writes 1.
    creature_active(1) = c.active;
    creature_move_all();
    // Heading up with turn 0 in an open room, a creature that moves goes right to (6, 5), so a
    // changed x is enough to tell.
    EXPECT_EQ(creature_x(1) != 5, c.moves);
    EXPECT_EQ(cave_get(creature_x(1), creature_y(1)), c.type);
  }
}

TEST_F(creatures_test, old_cell_is_emptied_whatever_it_holds) {
  // A creature inside settled fire walks out and leaves empty space.
  load("#####\n#   #\n# * #\n#   #\n#####");
  // The row says cell_creature_z while the grid shows a diamond at (3, 3). The move goes by the
  // row, so that type is what appears at (4, 3).
  add_creature(1, 3, 3, dir_up, cell_creature_z);
  creature_move_all();
  EXPECT_EQ(cave_get(3, 3), cell_empty);
  EXPECT_EQ(cave_get(4, 3), cell_creature_z);
}

// One creature at (3, 3), before and after creature_check_crushed. The field dies selects both the
// expected active flag and whether snd_blast is raised.
struct crush_case {
  const char* name;
  const char* before;
  int32_t type;
  const char* after;
  bool dies;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const crush_case& c, std::ostream* os) { *os << c.name; }

// Only a stone or diamond in the cell directly above crushes. cell_creature_z leaves a square of
// '$', while cell_creature_x and the odd cell_crystal leave '%'.
const crush_case crush_cases[] = {
    {"stone_above_type_7", "#####\n# o #\n# Z #\n#   #\n#####", cell_creature_z, "#####\n#$$$#\n#$$$#\n#$$$#\n#####",
     true},
    {"diamond_above_type_8", "#####\n# * #\n# X #\n#   #\n#####", cell_creature_x, "#####\n#%%%#\n#%%%#\n#%%%#\n#####",
     true},
    {"odd_type_blasts_like_8", "#####\n# o #\n# C #\n#   #\n#####", cell_crystal, "#####\n#%%%#\n#%%%#\n#%%%#\n#####",
     true},
    {"diagonal_stone_is_harmless", "#####\n#o  #\n# Z #\n#   #\n#####", cell_creature_z,
     "#####\n#o  #\n# Z #\n#   #\n#####", false},
    {"stone_two_above_is_harmless", "##o##\n#   #\n# Z #\n#   #\n#####", cell_creature_z,
     "##o##\n#   #\n# Z #\n#   #\n#####", false},
    {"dirt_above_is_harmless", "#####\n# . #\n# Z #\n#   #\n#####", cell_creature_z,
     "#####\n# . #\n# Z #\n#   #\n#####", false},
};

class crush_cases_test : public creatures_test, public ::testing::WithParamInterface<crush_case> {};

TEST_P(crush_cases_test, crush_test) {
  const crush_case& c = GetParam();
  load(c.before);
  // None of these pictures has a 'P', so the player is parked below the last level row, out of
  // reach of a blast around (3, 3).
  player_x = player_y = 30;
  add_creature(1, 3, 3, dir_up, c.type);
  creature_check_crushed();
  expect_cave(c.after);
  EXPECT_EQ(creature_active(1), c.dies ? 0 : 1);
  EXPECT_EQ(requests(), c.dies ? std::vector<int32_t>{snd_blast} : std::vector<int32_t>{});
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(cases, crush_cases_test, ::testing::ValuesIn(crush_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(creatures_test, crush_acts_on_the_row_position_only) {
  // The row is the creature: a stone over its recorded cell crushes it even
  // when the grid there shows a diamond; a creature code elsewhere is ignored.
  load("#######\n# o o #\n# * X #\n#     #\n#######");
  add_creature(1, 3, 3, dir_up, cell_creature_z);
  creature_check_crushed();
  EXPECT_EQ(creature_active(1), 0);
  // The 'X' at (5, 3) also has a stone above it but no table row, so nothing happens there. The
  // blast around (3, 3) ends at column 4 and leaves both cells as they were.
  EXPECT_EQ(cave_get(5, 2), cell_stone);
  EXPECT_EQ(cave_get(5, 3), cell_creature_x);
}

TEST_F(creatures_test, type_8_touching_player_shares_diamond_cells) {
  load("#######\n#     #\n# XP  #\n#     #\n#######");
  add_creature(1, 3, 3, dir_up, cell_creature_x);
  creature_check_contacts();
  EXPECT_EQ(creature_active(1), 0);
  EXPECT_EQ(player_alive, 0);
  EXPECT_EQ(g_blast_x, 4);
  EXPECT_EQ(g_blast_y, 3);
  // The creature's blast covers columns 2..4 with '%', then the player's, centred on (4, 3),
  // writes '$' over columns 3..5. Only column 2 still shows the first one.
  expect_cave("#######\n#%$$$ #\n#%$$$ #\n#%$$$ #\n#######");
}

TEST_F(creatures_test, contact_counts_side_neighbours_only) {
  for (auto [px, py, dies] : {std::tuple{4, 4, false}, std::tuple{2, 2, false}, std::tuple{3, 2, true},
                              std::tuple{3, 4, true}, std::tuple{2, 3, true}, std::tuple{4, 3, true}}) {
    SCOPED_TRACE("player at " + std::to_string(px) + "," + std::to_string(py));
    load("#####\n#   #\n# Z #\n#   #\n#####");
    // An earlier round may have killed him, and load does not bring him back.
    player_alive = 1;
    player_x = px;
    player_y = py;
    // The picture holds no 'P', so his code is put into the grid by hand to agree with player_x,
    // player_y.
    cave_set(px, py, cell_player);
    add_creature(1, 3, 3, dir_up, cell_creature_z);
    creature_check_contacts();
    EXPECT_EQ(player_alive, dies ? 0 : 1);
    EXPECT_EQ(creature_active(1), dies ? 0 : 1);
  }
}

TEST_F(creatures_test, player_found_by_code_his_blast_by_position) {
  // A stray player code beside the creature kills; the death and the second
  // blast act at player_x, player_y.
  load("##########\n#        #\n# ZP     #\n#      P #\n#        #\n##########");
  player_x = 8;
  player_y = 4;
  add_creature(1, 3, 3, dir_up, cell_creature_z);
  creature_check_contacts();
  EXPECT_EQ(player_alive, 0);
  // The first square is centred on the creature at (3, 3) and swallows the stray 'P' at (4, 3).
  // The second is centred on (8, 4), covering columns 7..9 and rows 3..5.
  expect_cave("##########\n#$$$     #\n#$$$  $$$#\n#$$$  $$$#\n#     $$$#\n##########");
}

TEST_F(creatures_test, player_and_slime_creature_dies_once) {
  load("#######\n#     #\n# SXP #\n#     #\n#######");
  // This creature has slime on its left at (3, 3) and the player on its right at (5, 3), so both
  // contacts apply at once.
  add_creature(1, 4, 3, dir_up, cell_creature_x);
  creature_check_contacts();
  EXPECT_EQ(creature_active(1), 0);
  // Creature blast, then the player's own square: no third square around
  // the slime-side creature cell.
  expect_cave("#######\n# %$$$#\n# %$$$#\n# %$$$#\n#######");
}

TEST_F(creatures_test, only_active_rows_take_part) {
  for (int32_t active : {0, 2}) {
    load("#######\n#     #\n#SXPXS#\n#     #\n#######");
    add_creature(1, 3, 3, dir_up, cell_creature_x);
    add_creature(2, 5, 3, dir_up, cell_creature_x);
    // Overrides the 1 from add_creature; with it both rows would touch slime and player.
    creature_active(1) = creature_active(2) = active;
    creature_check_crushed();
    creature_check_contacts();
    EXPECT_EQ(player_alive, 1);
    expect_cave("#######\n#     #\n#SXPXS#\n#     #\n#######");
  }
}

TEST_F(creatures_test, second_creature_beside_player_stays_in_the_fire) {
  load("#######\n#     #\n# ZPX #\n#     #\n#######");
  add_creature(1, 3, 3, dir_up, cell_creature_z);
  add_creature(2, 5, 3, dir_up, cell_creature_x);
  creature_check_contacts();
  EXPECT_EQ(creature_active(1), 0);
  // The blasts for row 1 have replaced the player's code at (4, 3) before row 2 is looked at. Row
  // 2 finds nobody beside it and stays active, though its own cell is now fire.
  EXPECT_EQ(creature_active(2), 1);
  EXPECT_EQ(cave_get(5, 3), cell_blast_diamond);
  expect_cave("#######\n#$$$$ #\n#$$$$ #\n#$$$$ #\n#######");
}

TEST_F(creatures_test, first_creature_blasts_the_slime_away) {
  load("#######\n#     #\n# XSX #\n#     #\n#######");
  player_x = player_y = 30;
  add_creature(1, 3, 3, dir_up, cell_creature_x);
  add_creature(2, 5, 3, dir_up, cell_creature_x);
  creature_check_contacts();
  EXPECT_EQ(creature_active(1), 0);
  // The blast around (3, 3) covers columns 2..4 and with them the slime at (4, 3), so nothing is
  // left for row 2 to touch.
  EXPECT_EQ(creature_active(2), 1);
  expect_cave("#######\n#%%%  #\n#%%%X #\n#%%%  #\n#######");
}

TEST_F(creatures_test, creature_under_settled_fire_lives_on) {
  // Boxed in and covered by another blast: afterwards the diamond over its
  // recorded cell is what the crush test sees, and it walks out.
  load("#######\n#     #\n#.Z.  #\n#...  #\n#######");
  player_x = player_y = 30;
  add_creature(1, 3, 3, dir_up, cell_creature_z);
  // The blast is centred on these two values. At (4, 3) it covers columns 3..5 and rows 2..4,
  // which includes the creature's cell but does not alter its table row.
  g_blast_x = 4;
  g_blast_y = 3;
  cave_blast_diamonds();
  cave_resolve_blasts();
  EXPECT_EQ(cave_get(3, 3), cell_diamond);
  EXPECT_EQ(creature_active(1), 1);
  creature_move_all();  // boxed in by diamonds
  EXPECT_EQ(creature_x(1), 3);
  creature_check_crushed();  // a diamond above its cell
  EXPECT_EQ(creature_active(1), 0);
}

TEST_F(creatures_test, positions_outside_the_grid_are_harmless) {
  // Cells of the outer ring, cells just past it, and extreme values for which adding or
  // subtracting 1 to reach a neighbour would overflow.
  const int32_t spots[][2] = {
      {0, 5}, {41, 5}, {5, 0}, {5, 23}, {-1, -1}, {42, 24}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, 3}};
  for (const auto& s : spots) {
    SCOPED_TRACE("creature at " + std::to_string(s[0]) + "," + std::to_string(s[1]));
    std::memset(g_cave, 0, sizeof g_cave);
    player_alive = 1;
    player_x = player_y = 20;
    // Both turns and all four directions are run from every spot, so neighbours on each side are
    // looked up. Nothing is compared here; the calls only have to return.
    for (int32_t turn = 0; turn <= 1; ++turn) {
      for (int32_t dir = dir_up; dir <= dir_left; ++dir) {
        add_creature(1, s[0], s[1], dir, cell_creature_x, turn);
        creature_check_crushed();
        creature_move_all();
        creature_check_contacts();
      }
    }
  }
  // From the outer ring a creature may step into the level.
  load("##\n  \n##", 0, 4);
  // Turn 1 heading right tries up first, and (0, 4) is steel, so the second candidate (1, 5) is
  // taken.
  add_creature(1, 0, 5, dir_right, cell_creature_x, 1);
  creature_move_all();
  EXPECT_EQ(creature_x(1), 1);
  // The grid array is indexed by column first, then row.
  EXPECT_EQ(g_cave[1][5], cell_creature_x);
}

}  // namespace
