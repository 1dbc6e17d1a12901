// The level reader fed from text held in memory: every line end a file may
// have, and the end of the text, read as the game reads its files.
#include <gtest/gtest.h>

#include <string>

#include "cave/frame_rules.h"
#include "cave/level_read.h"
#include "tests/cave/cave_fixture.h"

namespace {

class level_read_test : public cave_test {};

std::string joined(std::initializer_list<const char*> lines, const std::string& end) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + end;
  return text;
}

TEST_F(level_read_test, info_reads_alike_with_every_line_end) {
  // Two creatures, the separator, slime on with period 7.
  const auto lines = {"3", "4", "40", "10", "120", "6", "5", "2", "1", "10", "5", "1",
                      "7", "0", "1",  "20", "8",   "4", "8", "1", "0", "1",  "7"};
  struct {
    const char* name;
    std::string text;
  } const cases[] = {
      {"LF", joined(lines, "\n")},
      {"CR LF", joined(lines, "\r\n")},
      {"CR", joined(lines, "\r")},
      {"no end on the last line", joined(lines, "\n").substr(0, joined(lines, "\n").size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    creature_clear_all();
    level_read_info(level_lines_of_text(c.text));
    EXPECT_EQ(player_x, 3);
    EXPECT_EQ(player_y, 4);
    EXPECT_EQ(exit_x, 40);
    EXPECT_EQ(exit_y, 10);
    EXPECT_EQ(time_left, 120);
    EXPECT_EQ(time_total, 120);
    EXPECT_EQ(diamonds_needed, 6);
    EXPECT_EQ(diamond_value, 5);
    EXPECT_EQ(creature_fast, 1);
    EXPECT_EQ(creature_x(2), 20);
    EXPECT_EQ(creature_turn(2), 1);
    EXPECT_EQ(creature_active(3), 0);
    EXPECT_EQ(slime_active, 1);
    EXPECT_EQ(g_slime_period, 7);
  }
}

TEST_F(level_read_test, past_the_end_every_line_reads_zero) {
  // A huge creature count on a short text: the reader stops once the table
  // is full instead of reading nothing for ever.
  level_read_info(level_lines_of_text("1\n2\n3\n4\n5\n6\n7\n2000000000\n"));
  EXPECT_EQ(diamond_value, 7);
  EXPECT_EQ(creature_active(1), 1);
  EXPECT_EQ(creature_x(1), 0);
  EXPECT_EQ(creature_fast, 0);
  EXPECT_EQ(slime_active, 0);

  g_cave[40][22] = cell_wall;
  level_read_cave(level_lines_of_text("2\r\n3\r\n"));
  EXPECT_EQ(g_cave[1][1], cell_stone);
  EXPECT_EQ(g_cave[1][2], cell_diamond);
  EXPECT_EQ(g_cave[1][3], cell_empty);
  EXPECT_EQ(g_cave[40][22], cell_empty);
}

}  // namespace
