// Float texts: spawn into the first free row, rise, free at the top.
#include <gtest/gtest.h>

#include <climits>

#include "cave/float_text.h"
#include "tests/cave/cave_fixture.h"

namespace {

// "t1", "t2", ...: built by appending, which keeps GCC 12's -Wrestrict quiet.
std::string text_number(int32_t i) {
  std::string text = "t";
  text += std::to_string(i);
  return text;
}

class float_text_test : public cave_test {
 protected:
  // Fills the globals that float_spawn reads. A spawn leaves them set, so calling it again without
  // a new request adds the same text once more.
  static void request(int32_t x, int32_t y, int32_t speed, int32_t color, const std::string& text) {
    g_float_x = x;
    g_float_y = y;
    g_float_speed = speed;
    g_float_color = color;
    g_float_text = text;
  }
};

TEST_F(float_text_test, spawn_fills_the_first_free_row) {
  request(25, 10, 3, 0x02E73F, "+ 10");
  float_spawn();
  EXPECT_EQ(float_active(1), 1);
  // Cell positions become pixels by a factor of 24: 25 * 24 = 600 and 10 * 24 = 240.
  EXPECT_EQ(float_x_px(1), 600);
  EXPECT_EQ(float_y_px(1), 240);
  EXPECT_EQ(float_speed(1), 3);
  EXPECT_EQ(float_color(1), 0x02E73F);
  EXPECT_EQ(g_float_string[1], "+ 10");
  EXPECT_EQ(float_active(2), 0);
  // Rows count from 1; row 0 must stay untouched.
  EXPECT_EQ(float_active(0), 0);
}

TEST_F(float_text_test, full_table_drops_the_text_then_lowest_free_row_is_used) {
  for (int32_t i = 1; i <= float_rows; ++i) {
    request(i % 40, 5, 1, i, text_number(i));
    float_spawn();
  }
  request(1, 1, 9, 999, "dropped");
  float_spawn();
  for (int32_t i = 1; i <= float_rows; ++i) {
    EXPECT_EQ(float_active(i), 1);
    EXPECT_EQ(float_color(i), i);
    EXPECT_EQ(g_float_string[i], text_number(i));
  }
  // Row 30 is freed before row 7, so the reuse of 7 shows that the row number decides and not the
  // order of freeing.
  float_active(30) = 0;
  float_active(7) = 0;
  request(2, 3, 4, 5, "new");
  float_spawn();
  EXPECT_EQ(g_float_string[7], "new");
  EXPECT_EQ(float_y_px(7), 3 * float_cell_factor);
  EXPECT_EQ(float_active(30), 0);
}

TEST_F(float_text_test, rise_frees_text_at_the_top) {
  // (speed, spawn row, rises until freed)
  struct {
    int32_t speed, row, rises;
  } const cases[] = {{3, 10, 80}, {1, 10, 240}, {24, 1, 1}, {5, 1, 5}};
  // A text is freed once its y is 0 or less, so the count is row * 24 / speed, rounded up. Speed 5
  // from row 1 passes 19, 14, 9, 4 and -1, five rises.
  for (const auto& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + " row " + std::to_string(c.row));
    float_clear_all();
    request(3, c.row, c.speed, 0, "x");
    float_spawn();
    int32_t rises = 0;
    int32_t expected_y = c.row * float_cell_factor;
    // The limit of 1000 ends the loop if a text is never freed.
    while (float_active(1) == 1 && rises < 1000) {
      float_rise();
      ++rises;
      expected_y -= c.speed;
      // Holds for the last rise too: the row that is freed still gets its new y.
      EXPECT_EQ(float_y_px(1), expected_y);
      if (float_active(1) == 1) { EXPECT_GT(float_y_px(1), 0); }
    }
    EXPECT_EQ(rises, c.rises);
  }
}

TEST_F(float_text_test, far_off_positions_wrap_instead_of_overflowing) {
  // Positions from a damaged level file: 24 x 2^28 wraps to the lowest
  // number, from which the first rise frees the text without overflowing.
  request(INT_MAX, 268435456, 3, 0, "EXIT");
  float_spawn();
  // INT_MAX * 24 is 12 * 2^32 - 24, which leaves -24 in 32 bits.
  EXPECT_EQ(float_x_px(1), -24);
  EXPECT_EQ(float_y_px(1), INT_MIN);
  float_rise();
  // The value is unchanged, since subtracting the speed from INT_MIN would overflow.
  EXPECT_EQ(float_y_px(1), INT_MIN);
  EXPECT_EQ(float_active(1), 0);
}

TEST_F(float_text_test, rise_moves_only_active_rows) {
  request(1, 5, 2, 0, "a");
  float_spawn();
  float_spawn();
  float_active(1) = 0;
  float_rise();
  EXPECT_EQ(float_y_px(1), 120);
  // Row 2 moved from 120 to 118, while the freed row 1 kept its 120.
  EXPECT_EQ(float_y_px(2), 118);
}

TEST_F(float_text_test, clearing_frees_rows_and_keeps_their_contents) {
  request(4, 4, 1, 77, "old");
  // One request spawned five times fills rows 1..5 with equal texts, so row 3 can be checked
  // below.
  for (int32_t i = 0; i < 5; ++i) float_spawn();
  float_clear_all();
  for (int32_t i = 1; i <= float_rows; ++i) EXPECT_EQ(float_active(i), 0);
  EXPECT_EQ(g_float_string[3], "old");
  EXPECT_EQ(float_color(3), 77);
  request(1, 2, 3, 4, "first");
  float_spawn();
  EXPECT_EQ(g_float_string[1], "first");
  EXPECT_EQ(float_active(2), 0);
}

}  // namespace
