// The animation table's start rows and its per-frame tick.
#include <gtest/gtest.h>

#include "cave/cave_data.h"
#include "presentation/anim.h"

namespace {
// The table is global, so each test zeroes it before the start rows are written. A row that the
// start values leave out then reads as zeros, not as leftovers from another test.
class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& row : g_anim)
      for (auto& v : row) v = 0;
    anim_set_initial_rows();
  }
  static void tick(int32_t calls) {
    for (int32_t i = 0; i < calls; ++i) anim_tick_all();
  }
};

TEST_F(AnimTest, StartRows) {
  struct {
    int32_t row, first, last, delay;
  } rows[] = {
      {0, 0, 0, 0},        {1, 1, 1, 0},    {2, 2, 2, 0},    {3, 3000, 3005, 5}, {4, 4, 4, 0},       {5, 5, 5, 0},
      {6, 1001, 1004, 15}, {7, 70, 75, 5},  {8, 80, 83, 5},  {9, 90, 93, 10},    {10, 110, 113, 15}, {20, 20, 20, 0},
      {25, 114, 115, 20},  {30, 30, 30, 0}, {31, 31, 31, 0}, {32, 32, 32, 0},    {33, 201, 221, 4},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(anim_image(r.row), r.first) << r.row;
    EXPECT_EQ(anim_first(r.row), r.first) << r.row;
    EXPECT_EQ(anim_last(r.row), r.last) << r.row;
    EXPECT_EQ(anim_countdown(r.row), 0) << r.row;
    EXPECT_EQ(anim_delay(r.row), r.delay) << r.row;
  }
  // These rows have no start values, so all five fields must still be the zeros from SetUp.
  for (int32_t row : {11, 12, 19, 21, 24, 26, 29})
    for (int32_t f = 0; f < 5; ++f) EXPECT_EQ(g_anim[row][f], 0) << row;
}

// The countdown starts at 0, so the first call already changes the image; after that a change
// comes every delay + 1 calls. Row 3 with delay 5 changes at calls 1, 7, 13, 19, 25 and 31, the
// last one wrapping from 3005 to 3000.
TEST_F(AnimTest, RowsChangeImageEveryDelayPlusOneCalls) {
  // (row, calls, image after that many calls)
  struct {
    int32_t row, calls, image;
  } cases[] = {
      {3, 1, 3001},  {3, 6, 3001},  {3, 7, 3002}, {3, 13, 3003}, {3, 19, 3004}, {3, 25, 3005}, {3, 30, 3005},
      {3, 31, 3000}, {33, 1, 202},  {33, 5, 202}, {33, 6, 203},  {33, 11, 204}, {25, 1, 115},  {25, 21, 115},
      {25, 22, 114}, {25, 43, 115}, {6, 1, 1002}, {6, 17, 1003}, {9, 12, 92},   {2, 100, 2},   {30, 57, 30},
  };
  int32_t done = 0;
  // Cases are grouped by row; each group replays from the start rows.
  int32_t row = -1;
  for (const auto& c : cases) {
    // Calls are cumulative within a row, so only the difference is ticked: going from 1 to 6 adds
    // five. A new row or a smaller count needs a fresh table.
    if (c.row != row || c.calls < done) {
      SetUp();
      done = 0;
      row = c.row;
    }
    tick(c.calls - done);
    done = c.calls;
    EXPECT_EQ(anim_image(c.row), c.image) << "row " << c.row << " after " << c.calls;
  }
}

// Row 0 is all zeros at the start, so nonzero values are put in to make any write by the ticks
// visible.
TEST_F(AnimTest, RowZeroIsNeverTouched) {
  g_anim[0][0] = 7;
  g_anim[0][2] = 3;
  g_anim[0][3] = 0;
  tick(10);
  EXPECT_EQ(g_anim[0][0], 7);
  EXPECT_EQ(g_anim[0][3], 0);
}

TEST_F(AnimTest, DelayZeroChangesOnceThenHolds) {
  anim_image(11) = anim_first(11) = 40;
  anim_last(11) = 43;
  tick(1);
  EXPECT_EQ(anim_image(11), 41);
  tick(50);
  EXPECT_EQ(anim_image(11), 41);
  // The single change leaves the countdown at -1, and with delay 0 it is not loaded again, so the
  // image stays at 41.
  EXPECT_EQ(anim_countdown(11), -1);
}

TEST_F(AnimTest, NewRangeStartsFromFirstAndKeepsTheCountdown) {
  // A still player (delay 0) left at countdown -1, then a walk with delay 10.
  anim_image(cell_player) = anim_first(cell_player) = anim_last(cell_player) = 1000;
  anim_delay(cell_player) = 0;
  tick(3);
  ASSERT_EQ(anim_countdown(cell_player), -1);
  // The frame loop writes the new range but leaves the countdown alone.
  anim_image(cell_player) = anim_first(cell_player) = 1005;
  anim_last(cell_player) = 1008;
  anim_delay(cell_player) = 10;
  tick(1);
  // From -1 the first call only loads the countdown with the new delay. The change to 1006 comes
  // at the eleventh call (1 + 9 + 1), and the next one a full 11 calls later.
  EXPECT_EQ(anim_image(cell_player), 1005);
  tick(9);
  EXPECT_EQ(anim_image(cell_player), 1005);
  tick(1);
  EXPECT_EQ(anim_image(cell_player), 1006);
  tick(11);
  EXPECT_EQ(anim_image(cell_player), 1007);
}

// An image past the last one is put back to 3000 at once, without waiting for the countdown, which
// still goes down by one as usual.
TEST_F(AnimTest, ImageAboveTheRangeFallsBackToFirst) {
  anim_image(cell_diamond) = 3100;
  anim_countdown(cell_diamond) = 3;
  tick(1);
  EXPECT_EQ(anim_image(cell_diamond), 3000);
  EXPECT_EQ(anim_countdown(cell_diamond), 2);
}
}  // namespace
