// Level files: paths, the cave file column by column, the info file with its
// creature records, missing files, and levels that break the format.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "cave/cave_data.h"
#include "platform/seam.h"
#include "shell/control.h"
#include "shell/frame_data.h"
#include "shell/level.h"
#include "shell/program_main.h"
#include "shell/progress.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts each value on a line of its own, the form both level files are read in.
std::string lines(std::initializer_list<std::string> values) {
  std::string out;
  for (const auto& v : values) out += v + "\n";
  return out;
}

// A cave file whose cell (x, y) holds (x * 100 + y) % 34, so any mix-up of
// columns and rows shows.
std::string numbered_cave() {
  // Columns are the outer loop, as in the file: 22 lines for x = 1, then 22 for x = 2, 880 in all.
  // Cell (2, 3) holds 203 % 34 = 33 while (3, 2) holds 302 % 34 = 30, so swapped axes fail.
  std::string out;
  for (int x = 1; x <= 40; ++x)
    for (int y = 1; y <= 22; ++y) out += std::to_string((x * 100 + y) % 34) + "\n";
  return out;
}

// Each test begins with the start values, an empty call log and level 3. The framework builds a
// new fixture per test, so each also gets its own temp_dir.
class LevelLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    program_tables_start_values();
    seam_log_clear();
    g_level = 3;
  }
  // An empty string writes no file at all, which is how the tests below leave out one of the two.
  void write_level(const std::string& cave, const std::string& info) {
    if (!cave.empty()) dir.write("data/a/lvl/3/map.px", cave);
    if (!info.empty()) dir.write("data/a/lvl/3/map0.px", info);
  }
  temp_dir dir;
};

TEST_F(LevelLoad, PathsUseTheSetLetterAndPlainLevelNumber) {
  g_set_name = "b";
  g_level = 10;
  EXPECT_EQ(level_path("map.px"), "data/b/lvl/10/map.px");
  // The path follows the globals at the time of the call, and the level number gets no leading
  // zero.
  g_level = 3;
  EXPECT_EQ(level_path("map0.px"), "data/b/lvl/3/map0.px");
}

TEST_F(LevelLoad, CaveFileListsColumnsTopToBottom) {
  write_level(numbered_cave(), lines({"5", "6", "40", "12", "150", "10", "5", "0"}));
  level_load();
  for (int x = 1; x <= 40; ++x)
    for (int y = 1; y <= 22; ++y) ASSERT_EQ(g_cave[x][y], (x * 100 + y) % 34) << x << "," << y;
  // The outer ring stays empty.
  for (int y = 0; y < 24; ++y) EXPECT_EQ(g_cave[0][y] + g_cave[41][y], 0);
  for (int x = 0; x < 42; ++x) EXPECT_EQ(g_cave[x][0] + g_cave[x][23], 0);
  EXPECT_EQ(g_game_state, game_state::game_frame);
}

TEST_F(LevelLoad, ShortCaveFileFillsTheRestWithEmpty) {
  // Filled with dirt first, so a cell that the load merely skipped cannot pass for one it set to
  // empty.
  for (auto& column : g_cave)
    for (auto& cell : column) cell = cell_dirt;
  std::string column1;
  // Exactly one full column of value 4, the steel wall; the file ends where column 2 would begin.
  for (int y = 1; y <= 22; ++y) column1 += "4\n";
  write_level(column1, lines({"1"}));
  level_load();
  for (int y = 1; y <= 22; ++y) EXPECT_EQ(g_cave[1][y], cell_steel_wall);
  for (int x = 2; x <= 40; ++x)
    for (int y = 1; y <= 22; ++y) ASSERT_EQ(g_cave[x][y], cell_empty);
  EXPECT_EQ(g_cave[0][0], cell_dirt) << "the outer ring is never written";
}

TEST_F(LevelLoad, InfoFileWithoutCreatures) {
  creature_fast = 7;
  // Eight fixed lines come first: player x and y, exit x and y, time, diamonds needed, diamond
  // value, creature count. With a count of 0, two more lines are passed over before the slime flag
  // (1) and its period (8). The 77 at the end is not used.
  write_level(numbered_cave(), lines({"3", "4", "40", "12", "150", "10", "5", "0", "99", "99", "1", "8", "77"}));
  level_load();
  EXPECT_EQ(player_x, 3);
  EXPECT_EQ(player_y, 4);
  EXPECT_EQ(exit_x, 40);
  EXPECT_EQ(exit_y, 12);
  EXPECT_EQ(time_left, 150);
  EXPECT_EQ(time_total, 150);
  EXPECT_EQ(diamonds_needed, 10);
  EXPECT_EQ(diamond_value, 5);
  // The 7 set above is gone although there was no record to replace it.
  EXPECT_EQ(creature_fast, 0);
  EXPECT_EQ(slime_active, 1);
  EXPECT_EQ(g_slime_period, 8);
  for (int i = 0; i <= creature_rows; ++i) EXPECT_EQ(creature_active(i), 0);
  // A slime flag of 1 starts sound 20, after the stop that the load makes in either case.
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"sound_stop 20", "sound_play_ex 20 1 30"}));
}

TEST_F(LevelLoad, TwoCreatureRecordsThenSeparatorAndSlime) {
  // A record takes six lines: the creature_fast flag, x, y, direction, type and turn. Record 1
  // thus reads as flag 0, cell (10, 11), direction 1 (up), type 7, turn 0. One separator line
  // follows the last record.
  write_level(numbered_cave(),
              lines({"3",  "4",  "40", "12", "150", "10", "5", "2", "0", "10", "11", "1", "7", "0",  // record 1
                     "1",  "20", "21", "4",  "8",   "1",                                             // record 2
                     "99", "2",  "6"}));
  level_load();
  EXPECT_EQ(creature_fast, 1) << "the last record decides";
  EXPECT_EQ(creature_active(1), 1);
  EXPECT_EQ(creature_x(1), 10);
  EXPECT_EQ(creature_y(1), 11);
  EXPECT_EQ(creature_dir(1), dir_up);
  EXPECT_EQ(creature_type(1), cell_creature_z);
  EXPECT_EQ(creature_turn(1), 0);
  EXPECT_EQ(creature_active(2), 1);
  EXPECT_EQ(creature_x(2), 20);
  EXPECT_EQ(creature_y(2), 21);
  EXPECT_EQ(creature_dir(2), dir_left);
  EXPECT_EQ(creature_type(2), cell_creature_x);
  EXPECT_EQ(creature_turn(2), 1);
  EXPECT_EQ(creature_active(3), 0);
  EXPECT_EQ(slime_active, 2);
  EXPECT_EQ(g_slime_period, 6);
  // A slime flag other than 1 starts no sound.
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"sound_stop 20"}));
}

TEST_F(LevelLoad, NegativeCreatureCountSkipsNoLine) {
  // With -1 only the separator 99 stands between the count and the slime flag, one line fewer than
  // with a count of 0.
  write_level(numbered_cave(), lines({"3", "4", "40", "12", "150", "10", "5", "-1", "99", "1", "9"}));
  level_load();
  EXPECT_EQ(slime_active, 1);
  EXPECT_EQ(g_slime_period, 9);
  EXPECT_EQ(creature_fast, 0);
}

TEST_F(LevelLoad, InfoFileEndingEarlyGivesZeros) {
  // Values left from an earlier level: the lines missing at the end must overwrite them with 0,
  // not leave them as they are.
  slime_active = 1;
  g_slime_period = 5;
  write_level(numbered_cave(), lines({"3", "4", "40", "12", "150", "10", "5", "0"}));
  level_load();
  EXPECT_EQ(slime_active, 0);
  EXPECT_EQ(g_slime_period, 0);
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"sound_stop 20"}));
}

TEST_F(LevelLoad, LeavesTheGameFieldsItDoesNotOwn) {
  // Values other than zero, so that any reset made by the load would show. Resetting these fields
  // is the business of the code that calls it.
  score = 123;
  lives = 4;
  next_bonus = 1000;
  diamonds_collected = 2;
  exit_state = 1;
  push_countdown = 3;
  g_time_timer = 17;
  g_slime_timer = 9;
  write_level(numbered_cave(), lines({"3", "4", "40", "12", "150", "10", "5", "0"}));
  level_load();
  EXPECT_EQ(score, 123);
  EXPECT_EQ(lives, 4);
  EXPECT_EQ(next_bonus, 1000);
  EXPECT_EQ(diamonds_collected, 2);
  EXPECT_EQ(exit_state, 1);
  EXPECT_EQ(push_countdown, 3);
  EXPECT_EQ(g_time_timer, 17);
  EXPECT_EQ(g_slime_timer, 0) << "only the slime count starts anew";
}

TEST_F(LevelLoad, MissingCaveFileShowsItsBoxAndEndsWithoutReadingTheInfoFile) {
  // Both marks must survive: without a cave file the load gives up before it stores anything or
  // stops a sound.
  player_x = 77;
  g_cave[5][5] = cell_dirt;
  write_level("", lines({"3", "4"}));
  level_load();
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"message_box Error|map.px"}));
  EXPECT_EQ(g_game_state, game_state::ended);
  EXPECT_EQ(player_x, 77);
  EXPECT_EQ(g_cave[5][5], cell_dirt);
}

TEST_F(LevelLoad, MissingInfoFileShowsItsBoxAfterTheCave) {
  write_level(numbered_cave(), "");
  level_load();
  EXPECT_EQ(g_cave[2][3], (200 + 3) % 34) << "the cave was read first";
  EXPECT_EQ(seam_log(), (std::vector<std::string>{"sound_stop 20", "message_box Error|map0.px"}));
  EXPECT_EQ(g_game_state, game_state::ended);
}

TEST_F(LevelLoad, RecordsAfterTheHundredthAreReadAndDropped) {
  std::string info = lines({"3", "4", "40", "12", "150", "10", "5", "102"});
  // Only record 102 carries the flag 1, so creature_fast ends at 1 only if the records past the
  // table's end are still read. The column i % 40 + 1 differs between neighbours: record 100 has
  // 21 and record 101 has 22.
  for (int i = 1; i <= 102; ++i) info += lines({i == 102 ? "1" : "0", std::to_string(i % 40 + 1), "5", "2", "7", "0"});
  info += lines({"99", "1", "4"});
  write_level(numbered_cave(), info);
  level_load();
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(creature_active(i), 1);
  EXPECT_EQ(creature_x(100), 100 % 40 + 1);
  EXPECT_EQ(creature_fast, 1) << "the last record still decides";
  // The slime lines are right only if records 101 and 102 used up all six of their lines.
  EXPECT_EQ(slime_active, 1);
  EXPECT_EQ(g_slime_period, 4);
}

TEST_F(LevelLoad, HugeCreatureCountInAShortFileEndsQuickly) {
  // The file breaks off inside the first record, after its flag 1 and the cell (9, 9).
  write_level(numbered_cave(), lines({"3", "4", "40", "12", "150", "10", "5", "2147483647", "1", "9", "9"}));
  // Reading on for two billion records would hang here.
  level_load();
  EXPECT_EQ(creature_active(1), 1);
  EXPECT_EQ(creature_x(1), 9);
  EXPECT_EQ(creature_active(100), 1) << "past the end every line reads 0";
  EXPECT_EQ(creature_x(100), 0);
  // The first record's flag 1 does not last, because the later records read as zeros and the last
  // one decides.
  EXPECT_EQ(creature_fast, 0);
  EXPECT_EQ(slime_active, 0);
}

TEST_F(LevelLoad, OddValuesAreStoredUnchecked) {
  // 4294967297 is 2^32 + 1, of which 32 bits keep 1. Text that is no number gives 0, leading
  // blanks are skipped, and $ marks hexadecimal: $1F is 31.
  std::string cave = lines({"99", "-5", "4294967297", "abc", "  $1F"});
  write_level(cave, lines({"-7", "500", "0", "0", "0", "-3", "$10", "0"}));
  level_load();
  EXPECT_EQ(g_cave[1][1], 99);
  EXPECT_EQ(g_cave[1][2], -5);
  EXPECT_EQ(g_cave[1][3], 1);
  EXPECT_EQ(g_cave[1][4], 0);
  EXPECT_EQ(g_cave[1][5], 31);
  EXPECT_EQ(player_x, -7);
  EXPECT_EQ(player_y, 500);
  EXPECT_EQ(diamonds_needed, -3);
  EXPECT_EQ(diamond_value, 16);
}

TEST_F(LevelLoad, GameStartTakesTheSelectedLevelAndFiveLives) {
  // Written directly, because the fixture's write_level only knows set a, level 3.
  dir.write("data/c/lvl/7/map.px", numbered_cave());
  dir.write("data/c/lvl/7/map0.px", lines({"3", "4", "40", "12", "150", "10", "5", "0"}));
  g_set_name = "c";
  current_set = 3;
  // game_start takes the level from the entry of the current set, so g_level must change from the
  // fixture's 3 to 7.
  selected_level(3) = 7;
  lives = 1;
  game_start();
  EXPECT_EQ(g_level, 7);
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(g_game_state, game_state::game_frame);
}

}  // namespace

namespace {
// A level file that is a FIFO or leads to a device shows the missing file's
// box at once: no open that waits for a writer, no endless read.
TEST_F(LevelLoad, SpecialLevelFilesShowTheMissingFilesBox) {
  struct {
    const char* file;
    const char* box;
  } cases[] = {
      {"map.px", "message_box Error|map.px"},
      {"map0.px", "message_box Error|map0.px"},
  };
  for (const auto& c : cases) {
    for (const char* special : {"fifo", "/dev/zero"}) {
      SCOPED_TRACE(std::string(c.file) + " " + special);
      // SetUp runs once per test, not once per case, so the state has to be put back by hand here.
      program_tables_start_values();
      seam_log_clear();
      g_level = 3;
      // Clears away the special file of the turn before, so the level files are not written
      // through a FIFO or a device link.
      std::filesystem::remove_all("data");
      write_level(numbered_cave(), lines({"3", "4"}));
      const std::string path = std::string("data/a/lvl/3/") + c.file;
      // The regular file has to go first, since neither mkfifo nor create_symlink replaces a path
      // that exists.
      std::filesystem::remove(path);
      if (std::string(special) == "fifo") ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      else std::filesystem::create_symlink(special, path);
      level_load();
      // Only the boxes are compared, because a failing map0.px is reached after the load has
      // already logged its sound stop.
      EXPECT_EQ(seam_log_matching("message_box"), std::vector<std::string>{c.box});
      EXPECT_EQ(g_game_state, game_state::ended);
    }
  }
}
}  // namespace
