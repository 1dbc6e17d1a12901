// Slime growth, one cell per marked slime cell, and its enclosure.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_rules.h"
#include "tests/cave/cave_fixture.h"

namespace {

// Each test calls slime_grow on a drawn cave. A call marks the slime present, then lets each
// marked cell grow into one neighbour; if none can, it turns the slime to diamonds, clears
// slime_active and stops the slime sound. SetUp sets slime_active to 1 so that a later 0 shows the
// enclosure.
class slime_test : public cave_test {
 protected:
  void SetUp() override {
    cave_test::SetUp();
    slime_active = 1;
  }
  static std::vector<std::string> slime_stops() { return seam_log_matching("sound_stop"); }
};

struct slime_case {
  const char* name;
  const char* before;
  const char* after;
};

void PrintTo(const slime_case& c, std::ostream* os) { *os << c.name; }

// Neighbours are tried left, up, right, down, and the first empty or dirt cell is taken. In
// grown_cell_blocks_later_visits the slime at (3, 4) goes first and fills (3, 3), so the slime at
// (4, 3) finds its left taken and grows up to (4, 2).
const slime_case slime_cases[] = {
    {"grows_left_first", "#####\n#   #\n# S #\n#   #\n#####", "#####\n#   #\n#SS #\n#   #\n#####"},
    {"grows_up_into_dirt", "#####\n# . #\n#WS #\n#   #\n#####", "#####\n# S #\n#WS #\n#   #\n#####"},
    {"grows_right_then_down", "#####\n# o #\n#WS #\n#   #\n#####", "#####\n# o #\n#WSS#\n#   #\n#####"},
    {"grows_down_last", "#####\n# o #\n#WSo#\n#   #\n#####", "#####\n# o #\n#WSo#\n# S #\n#####"},
    {"left_one_takes_the_shared_cell", "#######\n#######\n##S S##\n#######", "#######\n#######\n##SSS##\n#######"},
    {"new_slime_does_not_grow_in_the_same_call", "######\n######\n##S  #\n######", "######\n######\n##SS #\n######"},
    {"grown_cell_blocks_later_visits", "######\n#    #\n#W S #\n#WSWW#\n######",
     "######\n#  S #\n#WSS #\n#WSWW#\n######"},
    {"lower_row_wins", "#####\n#WWW#\n#WSW#\n#W S#\n#####", "#####\n#WWW#\n#WSW#\n#WSS#\n#####"},
    {"grows_into_border_ring_but_not_from_it", "S ###\nSS###\n#####", "SS###\nSS###\n#####"},
};

class slime_cases_test : public slime_test, public ::testing::WithParamInterface<slime_case> {};

// One cell grown anywhere prevents enclosure: where two slimes share one free cell, one of them
// cannot grow, yet slime_active stays 1.
TEST_P(slime_cases_test, one_call) {
  const slime_case& c = GetParam();
  load(c.before);
  slime_grow();
  expect_cave(c.after);
  EXPECT_EQ(slime_active, 1);
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(slime_stops().empty());
}

INSTANTIATE_TEST_SUITE_P(cases, slime_cases_test, ::testing::ValuesIn(slime_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(slime_test, blocked_by_everything_but_empty_and_dirt) {
  for (const auto& s : cave_symbols) {
    // Slime neighbours would grow themselves.
    if (s.code == cell_empty || s.code == cell_dirt || s.code == cell_slime) continue;
    SCOPED_TRACE(std::string("neighbours ") + s.symbol);
    // The round before ended in enclosure, which left slime_active at 0, a stop in the log and a
    // sound request set.
    slime_active = 1;
    seam_log_clear();
    for (auto& flag : g_sound_request) flag = 0;
    load("#####\n#   #\n# S #\n#   #\n#####");
    for (auto [x, y] : {std::pair{2, 3}, std::pair{4, 3}, std::pair{3, 2}, std::pair{3, 4}}) cave_set(x, y, s.code);
    slime_grow();
    // Enclosed: the slime turns into a diamond, once.
    EXPECT_EQ(slime_active, 0);
    EXPECT_EQ(cave_get(3, 3), cell_diamond);
    EXPECT_EQ(cave_get(2, 3), s.code);
    EXPECT_EQ(requests(), std::vector<int32_t>{snd_slime_diamonds});
    EXPECT_EQ(slime_stops(), std::vector<std::string>{"sound_stop 20"});
  }
}

// Slime at (39, 21) becomes a diamond, while slime in column 40 and in the corner (1, 1) stays
// slime.
TEST_F(slime_test, enclosure_turns_scan_area_slime_only) {
  load("S####\n#SWS#\n#WSW#\n#####", 1, 1);
  cave_set(39, 21, cell_slime);
  cave_set(40, 21, cell_slime);
  slime_grow();
  EXPECT_EQ(slime_active, 0);
  expect_cave("S####\n#*W*#\n#W*W#\n#####", 1, 1);
  EXPECT_EQ(cave_get(39, 21), cell_diamond);
  EXPECT_EQ(cave_get(40, 21), cell_slime);
}

// No cell holds slime, so none grows, and that alone counts as enclosure.
TEST_F(slime_test, slime_blasted_away_still_encloses) {
  load("#####\n#$% #\n#   #\n#####");
  slime_grow();
  EXPECT_EQ(slime_active, 0);
  expect_cave("#####\n#$% #\n#   #\n#####");
  EXPECT_EQ(requests(), std::vector<int32_t>{snd_slime_diamonds});
  EXPECT_EQ(slime_stops(), std::vector<std::string>{"sound_stop 20"});
}

// Slime grown to (2, 3) keeps mark 0 until the next call, so it cannot grow in the call that made
// it.
TEST_F(slime_test, marks_record_slime_at_the_start_of_the_call) {
  load("#####\n#   #\n# S #\n#   #\n#####");
  g_slime_mark[5][5] = 1;  // stale marks are rewritten
  slime_grow();
  EXPECT_EQ(g_slime_mark[3][3], 1);
  EXPECT_EQ(g_slime_mark[2][3], 0);
  EXPECT_EQ(g_slime_mark[5][5], 0);
  slime_grow();
  EXPECT_EQ(g_slime_mark[2][3], 1);
}

}  // namespace
