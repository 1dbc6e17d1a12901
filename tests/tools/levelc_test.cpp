// The level source reader and the level files it writes: the round trip
// through the game's own loader, and every refusal.
#include <gtest/gtest.h>

#include "cave/cave_data.h"
#include "shell/frame_data.h"
#include "shell/level.h"
#include "tests/support/temp_dir.h"
#include "tools/levelc/level_clock.h"
#include "tools/levelc/level_source.h"

namespace {

// A small valid level; tests change one thing in it.
struct fixture {
  // Cell (x, y) lives at rows[y - 1][x - 1], with both coordinates counted from 1 as in the level
  // text and in g_cave.
  std::vector<std::string> rows;
  std::string header = "title: Test\ntime: 120\ndiamonds: 3\nvalue: 5\nspeed: fast\nslime: 7\n";
  // These two records must agree with the 'Z' put at (10, 5) and the 'X' at (20, 8), because parse
  // refuses a record without its creature and a creature without its record.
  std::string creatures = "creature: z 10 5 up ccw\ncreature: x 20 8 left cw\n";
  // A symbol followed by a number repeats, so this expands to RRRDD.ulllll; upper and lower case
  // stay distinct.
  std::string solution = "solution:\nR3 D2 . u l5\n";

  fixture() {
    // Each row starts as steel, 38 cells of dirt and steel, which makes 40 characters. The first
    // and last rows are then all steel, so the border ring is closed before a test changes
    // anything.
    rows.assign(levelc::height, "#" + std::string(levelc::width - 2, '.') + "#");
    rows.front() = rows.back() = std::string(levelc::width, '#');
    put(2, 2, 'P');
    put(40, 10, 'E');
    put(10, 5, 'Z');
    put(20, 8, 'X');
    put(5, 3, 'o');
    put(6, 3, '*');
    put(7, 3, ' ');
    put(8, 3, 'W');
    put(9, 3, 'S');
    put(10, 3, 'M');
    put(11, 3, 'C');
  }
  // Needs x and y of at least 1 and inside the row as it stands, since 0 would wrap to a huge
  // index.
  void put(int x, int y, char c) { rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = c; }
  std::string text() const {
    std::string t = "; a comment\n" + header + creatures + "map:\n";
    for (const auto& r : rows) t += r + "\n";
    return t + solution;
  }
};

TEST(LevelSource, ParsesEveryFieldAndTheSolution) {
  levelc::level lv;
  std::string error;
  ASSERT_TRUE(levelc::parse(fixture().text(), "a/01", lv, error)) << error;
  EXPECT_EQ(lv.title, "Test");
  EXPECT_EQ(lv.player_x, 2);
  EXPECT_EQ(lv.exit_x, 40);
  EXPECT_EQ(lv.exit_y, 10);
  // cells is indexed [x][y], the same way round as g_cave.
  EXPECT_EQ(lv.cells[40][10], levelc::code_steel);  // a closed exit is steel wall
  EXPECT_EQ(lv.solution, "RRRDD.ulllll");
  ASSERT_EQ(lv.creatures.size(), 2u);
  EXPECT_EQ(lv.creatures[0].dir, 1);
  EXPECT_EQ(lv.creatures[0].turn, 1);
  EXPECT_EQ(lv.creatures[1].type, levelc::code_creature_x);
  // Compression is the reverse of the reader's expansion: a run gets its length, a single step
  // stands without a number, and the text ends in a newline.
  EXPECT_EQ(levelc::solution_compress("RRRRD..u"), "R4D.2u\n");
}

// What the compiler writes is what the game's loader reads back.
TEST(LevelSource, CompiledFilesLoadIntoTheGame) {
  levelc::level lv;
  std::string error;
  ASSERT_TRUE(levelc::parse(fixture().text(), "a/01", lv, error)) << error;
  temp_dir dir;
  dir.write("data/a/lvl/1/map.px", levelc::cave_file(lv));
  dir.write("data/a/lvl/1/map0.px", levelc::info_file(lv));
  const std::string cave = dir.read("data/a/lvl/1/map.px");
  // The cave file has one line per cell: 40 columns times 22 rows make 880.
  EXPECT_EQ(std::count(cave.begin(), cave.end(), '\n'), 880);
  EXPECT_EQ(cave.find('\r'), std::string::npos);

  // Set "a" and level 1 correspond to the data/a/lvl/1 directory written above, so these must
  // change together with the paths.
  g_set_name = "a";
  g_level = 1;
  // Starting from cleared creature slots lets the check that slot 3 is inactive speak for this
  // level's two records.
  creature_clear_all();
  level_load();
  EXPECT_EQ(g_cave[2][2], cell_player);
  EXPECT_EQ(g_cave[5][3], cell_stone);
  EXPECT_EQ(g_cave[6][3], cell_diamond);
  EXPECT_EQ(g_cave[7][3], cell_empty);
  EXPECT_EQ(g_cave[8][3], cell_wall);
  EXPECT_EQ(g_cave[9][3], cell_slime);
  EXPECT_EQ(g_cave[10][3], cell_magic_wall);
  EXPECT_EQ(g_cave[11][3], cell_crystal);
  EXPECT_EQ(g_cave[1][1], cell_steel_wall);
  EXPECT_EQ(g_cave[3][2], cell_dirt);
  EXPECT_EQ(g_cave[10][5], cell_creature_z);
  EXPECT_EQ(player_x, 2);
  EXPECT_EQ(player_y, 2);
  EXPECT_EQ(exit_x, 40);
  EXPECT_EQ(exit_y, 10);
  EXPECT_EQ(time_left, 120);
  EXPECT_EQ(time_total, 120);
  EXPECT_EQ(diamonds_needed, 3);
  EXPECT_EQ(diamond_value, 5);
  EXPECT_EQ(creature_fast, 1);
  // Creature slots count from 1 in the order of the records, so z is slot 1 and x is slot 2.
  EXPECT_EQ(creature_active(1), 1);
  EXPECT_EQ(creature_x(1), 10);
  EXPECT_EQ(creature_y(1), 5);
  EXPECT_EQ(creature_dir(1), dir_up);
  EXPECT_EQ(creature_type(1), cell_creature_z);
  EXPECT_EQ(creature_turn(1), 1);
  EXPECT_EQ(creature_x(2), 20);
  EXPECT_EQ(creature_dir(2), dir_left);
  EXPECT_EQ(creature_type(2), cell_creature_x);
  EXPECT_EQ(creature_turn(2), 0);
  EXPECT_EQ(creature_active(3), 0);
  EXPECT_EQ(slime_active, 1);
  EXPECT_EQ(g_slime_period, 7);

  // Without creatures the ignored line keeps the slime lines in place.
  fixture plain;
  // Both creature cells turn back into dirt because the records go as well; leaving either half
  // behind would make parse refuse the level.
  plain.put(10, 5, '.');
  plain.put(20, 8, '.');
  plain.creatures.clear();
  // There is no speed line here, so the level must come out slow, and "slime: off" must clear the
  // slime that the first load switched on.
  plain.header = "title: T\ntime: 9\ndiamonds: 1\nvalue: 2\nslime: off\n";
  // Parses into the same lv as before, so the two creatures of the first level must not survive in
  // it.
  ASSERT_TRUE(levelc::parse(plain.text(), "a/01", lv, error)) << error;
  // Only the info file is replaced. The cave file still holds the first level's cells, so the
  // checks below look at info values alone.
  dir.write("data/a/lvl/1/map0.px", levelc::info_file(lv));
  creature_clear_all();
  level_load();
  EXPECT_EQ(creature_fast, 0);
  EXPECT_EQ(creature_active(1), 0);
  EXPECT_EQ(slime_active, 0);
  EXPECT_EQ(time_left, 9);
}

TEST(LevelSource, RefusesBrokenLevelsNamingLevelAndProblem) {
  struct refusal {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(fixture&);
    // Matched as a part of the error text, so a case may leave out the level name or line number
    // it doesn't care about.
    const char* message;
  };
  const refusal cases[] = {
      {"ring of dirt", [](fixture& f) { f.put(1, 5, '.'); },
       "a/07: border ring: cell (1, 5) holds dirt, not steel wall"},
      {"ring corner", [](fixture& f) { f.put(40, 22, ' '); }, "border ring: cell (40, 22) holds empty space"},
      {"player in ring", [](fixture& f) { f.put(20, 1, 'P'); }, "border ring: cell (20, 1) holds the player"},
      {"no player", [](fixture& f) { f.put(2, 2, '.'); }, "a/07: map: no player 'P'"},
      {"two players", [](fixture& f) { f.put(3, 3, 'P'); }, "map: 2 players 'P', one expected"},
      {"no exit", [](fixture& f) { f.put(40, 10, '#'); }, "map: no exit 'E'"},
      {"two exits", [](fixture& f) { f.put(30, 10, 'E'); }, "map: 2 exits 'E', one expected"},
      {"record without creature", [](fixture& f) { f.creatures += "creature: z 3 3 up cw\n"; },
       "line 10: creature: the map holds no creature at (3, 3)"},
      {"record of the wrong type",
       [](fixture& f) { f.creatures = "creature: x 10 5 up ccw\ncreature: x 20 8 left cw\n"; },
       "creature: the map holds a creature z at (10, 5)"},
      {"creature without record", [](fixture& f) { f.put(30, 15, 'X'); },
       "map: the creature at (30, 15) has no creature record"},
      {"doubled record", [](fixture& f) { f.creatures += "creature: z 10 5 down cw\n"; },
       "creature: a second record for (10, 5)"},
      {"record outside", [](fixture& f) { f.creatures += "creature: z 41 5 down cw\n"; },
       "creature: (41, 5) lies outside the cave"},
      {"bad direction", [](fixture& f) { f.creatures = "creature: z 10 5 north cw\n"; },
       "direction must be up, right, down or left"},
      {"short row", [](fixture& f) { f.rows[4].pop_back(); }, "map row 5 has 39 characters, not 40"},
      {"missing rows",
       [](fixture& f) {
         // The solution goes too, so that the text ends right after row 20 and nothing follows the
         // short map.
         f.rows.resize(20);
         f.solution.clear();
       },
       "map: 22 rows expected, found 20"},
      {"unknown cell", [](fixture& f) { f.put(12, 12, 'q'); }, "map: unknown character 'q' at (12, 12)"},
      {"missing time", [](fixture& f) { f.header = "title: T\ndiamonds: 1\nvalue: 1\n"; }, "a/07: time: missing"},
      {"negative diamonds", [](fixture& f) { f.header = "title: T\ntime: 5\ndiamonds: -1\nvalue: 1\n"; },
       "diamonds: expected a number of 0 or more"},
      {"unknown key", [](fixture& f) { f.header += "colour: red\n"; }, "unknown key \"colour\""},
      {"bad slime", [](fixture& f) { f.header += "slime: sometimes\n"; }, "slime: expected off or a period"},
      {"bad step", [](fixture& f) { f.solution = "solution:\nRRx\n"; }, "solution: unknown step symbol 'x'"},
  };
  for (const refusal& c : cases) {
    // A fresh fixture for each case keeps the refusals independent: the one change is the sole
    // reason to fail.
    fixture f;
    c.change(f);
    levelc::level lv;
    std::string error;
    EXPECT_FALSE(levelc::parse(f.text(), "a/07", lv, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(LevelSource, RefusesMoreThanAHundredCreatures) {
  fixture f;
  f.creatures.clear();
  // The fixture's own creatures lie off the grid filled below, so they have to be removed by hand
  // to keep the count at exactly 101.
  f.put(10, 5, '.');
  f.put(20, 8, '.');
  int count = 0;
  // The grid has 12 columns (x 3 to 36) and 9 rows (y 4 to 20), room for 108. Eight full rows give
  // 96 and the last row adds five, which stops at 101, one over the limit.
  for (int y = 4; y <= 20 && count < 101; y += 2)
    for (int x = 3; x <= 37 && count < 101; x += 3, ++count) {
      f.put(x, y, 'X');
      f.creatures += "creature: x " + std::to_string(x) + " " + std::to_string(y) + " up cw\n";
    }
  levelc::level lv;
  std::string error;
  EXPECT_FALSE(levelc::parse(f.text(), "d/16", lv, error));
  EXPECT_NE(error.find("d/16: map: 101 creatures, at most 100"), std::string::npos) << error;
}

}  // namespace

// The clock a cave gives: level time over replay time within the set's band,
// and slack for the replay's longest wait plus the cycle it waits for.
TEST(LevelClock, BandAndSlackDecideTheClock) {
  struct clock_case {
    char set;
    int32_t time;  // units of 31 frames
    std::string replay;
    int32_t cycle;
    bool fits;
  };
  // 100 steps are 600 frames; 39 units are 1209 frames (2.02 x).
  const std::string walk(100, 'R');
  // Still 100 steps and 600 frames, but the last 40 steps are one wait of 240 frames. With 33
  // units (1023 frames) the slack is 423, enough for 240 alone but not for 240 plus a cycle of
  // 200.
  const std::string waits = std::string(60, 'R') + std::string(40, '.');
  const clock_case cases[] = {
      {'a', 39, walk, 0, true},    {'a', 34, walk, 0, false},     // 1.76 x: under set a's floor
      {'a', 51, walk, 0, false},                                  // 2.64 x: a clock for a solver's slower twin
      {'c', 26, walk, 0, true},    {'c', 30, walk, 0, false},     // 1.55 x: too loose for set c
      {'b', 33, waits, 0, true},   {'b', 33, waits, 200, false},  // 423 frames of slack, 440 needed
      {'d', 39, waits, 360, true},                                // 609 of slack, 600 needed
  };
  for (const clock_case& c : cases) {
    levelc::level lv;
    // The clock check is given only these three values; the rest of the level keeps its defaults.
    lv.time = c.time;
    lv.solution = c.replay;
    lv.cycle = c.cycle;
    // clock_problem returns an empty string when the clock fits, and otherwise a text that is
    // printed on failure.
    EXPECT_EQ(levelc::clock_problem(lv, c.set).empty(), c.fits)
        << c.set << " time " << c.time << " cycle " << c.cycle << ": " << levelc::clock_problem(lv, c.set);
  }
  levelc::level lv;
  std::string error;
  fixture f;
  // The cycle line is optional, as the other fixtures parse without it.
  f.header += "cycle: 90\n";
  ASSERT_TRUE(levelc::parse(f.text(), "b/01", lv, error)) << error;
  EXPECT_EQ(lv.cycle, 90);
}
