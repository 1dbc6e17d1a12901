// Texts, points and flips on the offscreen screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace {
// Draws texts, points and boxes into an offscreen 1024 x 600 window and reads single pixels back
// to see what landed where. The fixture opens the window, clears it to green and starts a drawing
// before each test, so a pixel that still reads 0x00ff00 was not touched. Reading with true as the
// last argument looks at the frame being drawn, without it at the frame last flipped to the
// screen. Colours go in through color_rgb and come back as 0xRRGGBB, so expected values are
// written in that second form.
const int32_t green = color_rgb(0, 255, 0);
const int32_t blue = color_rgb(0, 0, 255);
const int32_t white = color_rgb(255, 255, 255);
const int32_t red = color_rgb(255, 0, 0);

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here skips the test body, but TearDown still runs, so its calls have to
    // cope with a screen that never opened.
    ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
    screen_clear(green);
    ASSERT_NE(draw_start(screen_output()), 0);
  }
  void TearDown() override {
    // Some tests have already stopped their drawing, so this can be a second stop in a row.
    draw_stop();
    sprite_free_all();
    screen_end();
  }
  // Counts the pixels of a region with the given colour (0xRRGGBB).
  static int count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, std::uint32_t rgb) {
    int n = 0;
    // The upper bounds are left out: (30, 30, 60, 60) covers 30 x 30 = 900 pixels.
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += seam_screen_pixel(x, y, true) == rgb;
    return n;
  }
};

// The returned end is the first column after the box, so end - 1 must be blue and end must still
// be green. Columns 99 and row 99 check the same edge on the left and above.
TEST_F(DrawTest, FilledModeBoxesTheTextInTheBackColour) {
  int32_t end = draw_text_colors(100, 100, "Level: 12", white, blue);
  // The exact width depends on the font, so only a range is asked for: 31 to 149 pixels for these
  // nine characters.
  ASSERT_GT(end, 130);
  ASSERT_LT(end, 250);
  // The box's corner is background, the text itself white, around it nothing.
  EXPECT_EQ(seam_screen_pixel(100, 100, true), 0x0000ffu);
  EXPECT_EQ(seam_screen_pixel(end - 1, 101, true), 0x0000ffu);
  EXPECT_GT(count(100, 100, end, 120, 0xffffffu), 20);
  EXPECT_EQ(seam_screen_pixel(end, 101, true), 0x00ff00u);
  EXPECT_EQ(seam_screen_pixel(99, 101, true), 0x00ff00u);
  EXPECT_EQ(seam_screen_pixel(101, 99, true), 0x00ff00u);
  // The box fills every column from 100 to end, so green found here can only lie under it: the box
  // is less than 30 rows high.
  EXPECT_EQ(count(100, 100, end, 130, 0x00ff00u) > 0, true) << "box ends below the line";
}

TEST_F(DrawTest, TransparentModeLeavesTheBackgroundAlone) {
  draw_set_mode(draw_mode_transparent);
  int32_t end = draw_text(100, 100, "Level: 12", white);
  EXPECT_EQ(seam_screen_pixel(100, 100, true), 0x00ff00u);
  EXPECT_EQ(count(100, 100, end, 130, 0x000000u), 0) << "no black box in mode 1";
  EXPECT_GT(count(100, 100, end, 120, 0xffffffu), 20);
  // draw_start starts every drawing filled again.
  draw_stop();
  // draw_text is given no back colour. In filled mode its box comes out black, so a black corner
  // pixel tells that the transparent mode set above did not survive the restart.
  draw_start(screen_output());
  draw_text(300, 100, "Level: 12", white);
  EXPECT_EQ(seam_screen_pixel(300, 100, true), 0x000000u);
}

// The same string is drawn red, blue and red again. A cache that kept the first colour would fail
// on the second line, one that kept the latest would fail on the third.
TEST_F(DrawTest, CachedTextTakesEachCallsColour) {
  draw_text_colors(0, 0, "SCORE: 230", red, 0);
  draw_text_colors(0, 50, "SCORE: 230", blue, 0);
  draw_text_colors(0, 100, "SCORE: 230", red, 0);
  EXPECT_GT(count(0, 0, 120, 30, 0xff0000u), 20);
  EXPECT_EQ(count(0, 0, 120, 30, 0x0000ffu), 0);
  EXPECT_GT(count(0, 50, 120, 80, 0x0000ffu), 20);
  EXPECT_EQ(count(0, 50, 120, 80, 0xff0000u), 0);
  // Equal counts show that the third draw gives as many pure red pixels as the first, unharmed by
  // the blue one between them.
  EXPECT_EQ(count(0, 0, 120, 30, 0xff0000u), count(0, 100, 120, 130, 0xff0000u));
}

TEST_F(DrawTest, ManyDistinctTextsStillDraw) {
  // More texts than the cache holds: the oldest go, every one still shows.
  for (int32_t i = 0; i < 1500; ++i) draw_text_colors(0, 0, number_to_text(i), white, 0);
  // The 1500 texts were piled on one spot, so the frame is wiped before the two that are measured.
  screen_clear(green);
  draw_set_mode(draw_mode_transparent);
  draw_text(0, 0, "0", white);
  draw_text(0, 30, "1499", white);
  // Counts whatever is no longer green, of any shade: the area of 600 pixels less the green ones
  // left. "0" was drawn first and is the likeliest to have left the cache, "1499" was drawn last.
  EXPECT_GT(30 * 20 - count(0, 0, 30, 20, 0x00ff00u), 10);
  EXPECT_GT(60 * 20 - count(0, 30, 60, 50, 0x00ff00u), 30);
}

TEST_F(DrawTest, EmptyTextDrawsNothing) {
  // An empty text has no width, so its end is its own start, and not even a box in the back colour
  // appears.
  EXPECT_EQ(draw_text_colors(40, 40, "", white, blue), 40);
  EXPECT_EQ(count(30, 30, 60, 60, 0x00ff00u), 900);
}

// Texts placed far off the screen (from a damaged level) report their end
// without overflowing.
TEST_F(DrawTest, TextFarOffTheScreenEndsAtTheLargestPosition) {
  // Only three positions are left before the limit, fewer than two letters need, so the sum is
  // held at INT32_MAX instead of wrapping to a negative end.
  EXPECT_EQ(draw_text(INT32_MAX - 3, 100, "WW", white), INT32_MAX);
  // At the other limit there is room to add the width, so the end must move on from the start.
  EXPECT_GT(draw_text(INT32_MIN, 100, "WW", white), INT32_MIN);
}

TEST_F(DrawTest, PlotSetsOnePixel) {
  draw_plot(1011, 31, color_rgb(255, 56, 34));
  // Points left of the screen and beyond its 1024 columns must be dropped quietly.
  draw_plot(-1, 5, white);
  draw_plot(5000, 5, white);
  // 255, 56 and 34 are 0xff, 0x38 and 0x22, so the pixel reads 0xff3822.
  EXPECT_EQ(seam_screen_pixel(1011, 31, true), 0xff3822u);
  EXPECT_EQ(seam_screen_pixel(1012, 31, true), 0x00ff00u);
  EXPECT_EQ(seam_screen_pixel(1011, 32, true), 0x00ff00u);
}

TEST_F(DrawTest, BoxFillsExactlyItsRectangleInEveryMode) {
  struct box_case {
    int32_t x, y, w, h;
    int32_t inside;  // pixels of the box on the screen
  };
  // Boxes over an edge are cut to the screen. The one at -2, 590 keeps columns 0 to 2 and rows 590
  // to 599, 3 x 10 pixels; the one at 1020, -5 keeps columns 1020 to 1023 and rows 0 to 2, 4 x 3.
  // A zero or negative size draws nothing.
  const box_case cases[] = {
      {1011, 31, 3, 258, 3 * 258}, {0, 0, 1, 1, 1},     {-2, 590, 5, 20, 3 * 10},
      {1020, -5, 10, 8, 4 * 3},    {300, 300, 0, 9, 0}, {300, 300, 9, -1, 0},
  };
  draw_set_mode(1);
  for (const auto& c : cases) {
    screen_clear(green);
    draw_box(c.x, c.y, c.w, c.h, red);
    // This count covers the whole screen and the one below only the clipped rectangle. Both must
    // give the same number, which rules out red pixels outside the box.
    EXPECT_EQ(count(0, 0, 1024, 600, 0xff0000u), c.inside) << c.x << "," << c.y;
    if (c.inside == 0) continue;
    const int32_t x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    EXPECT_EQ(count(x0, y0, std::min(c.x + c.w, 1024), std::min(c.y + c.h, 600), 0xff0000u), c.inside);
  }
}

TEST_F(DrawTest, TextsLieOverTheSpritesBeforeThem) {
  temp_dir dir;
  ASSERT_TRUE(test_png_fill("red.png", 200, 40, 0xffff0000u));
  // The sprite is drawn between two drawings, so the text of the second one has to land on top of
  // it.
  draw_stop();
  ASSERT_NE(sprite_load(1, "red.png", sprite_flag_alpha), 0);
  sprite_draw_alpha(1, 100, 100, 255);
  draw_start(screen_output());
  int32_t end = draw_text_colors(100, 100, "Hello", white, blue);
  EXPECT_EQ(seam_screen_pixel(100, 100, true), 0x0000ffu);
  // The sprite reaches to column 299, so just past the text its red must still show: the box hides
  // no more than its own width.
  EXPECT_EQ(seam_screen_pixel(end + 2, 101, true), 0xff0000u);
}

TEST_F(DrawTest, NothingDrawsOutsideADrawing) {
  draw_stop();
  draw_text_colors(0, 0, "Hello", white, blue);
  draw_plot(3, 3, white);
  draw_box(10, 10, 5, 5, white);
  EXPECT_EQ(count(0, 0, 60, 30, 0x00ff00u), 60 * 30);
  // Starting on target 0 is refused and opens no drawing, so the text after it must vanish as
  // well.
  EXPECT_EQ(draw_start(0), 0);
  draw_text_colors(0, 0, "Hello", white, blue);
  EXPECT_EQ(count(0, 0, 60, 30, 0x00ff00u), 60 * 30);
}

TEST_F(DrawTest, FlipShowsTheFrameDrawnBefore) {
  draw_plot(5, 5, red);
  draw_stop();
  // The counter is compared with its value before the flip, so flips made by earlier tests do not
  // matter.
  int32_t flips = seam_screen_flips();
  screen_flip();
  EXPECT_EQ(seam_screen_flips(), flips + 1);
  // Clearing after the flip changes only the frame being drawn. The shown one keeps its red point
  // on green until the next flip.
  screen_clear(blue);
  EXPECT_EQ(seam_screen_pixel(5, 5), 0xff0000u);
  EXPECT_EQ(seam_screen_pixel(6, 5), 0x00ff00u);
  EXPECT_EQ(seam_screen_pixel(5, 5, true), 0x0000ffu);
  screen_flip();
  EXPECT_EQ(seam_screen_pixel(5, 5), 0x0000ffu);
  // Reading outside the screen gives 0 instead of failing.
  EXPECT_EQ(seam_screen_pixel(-1, 5), 0u);
  EXPECT_EQ(seam_screen_pixel(1024, 5), 0u);
}

// Outlined texts over a background of every channel value, whole, cut by
// each edge of the screen, overlapping, white, with a coloured outline and
// far away: the frame must equal the one of nine separate draws per text.
TEST_F(DrawTest, OutlinedTextGivesThePixelsOfItsNineDraws) {
  temp_dir dir;
  std::vector<std::uint32_t> ramp(256 * 256);
  // Red follows the column, green the row, and blue mixes both: at x 100, y 50 it is 650 & 0xff =
  // 138, giving 0xff64328a.
  for (std::uint32_t y = 0; y < 256; ++y)
    for (std::uint32_t x = 0; x < 256; ++x)
      ramp[y * 256 + x] = 0xff000000u | (x << 16) | (y << 8) | ((x * 5 + y * 3) & 0xff);
  ASSERT_TRUE(test_png_write("ramp.png", 256, 256, ramp));
  ASSERT_NE(sprite_load(1, "ramp.png", sprite_flag_alpha), 0);
  struct text_case {
    int32_t x, y;
    const char* text;
    int32_t outline, front;
    bool shows;
  };
  // The last four rows start at or past the right edge, or 40 pixels above the top, and must leave
  // no mark.
  const text_case cases[] = {
      {300, 200, "+ 1000", 0, color_rgb(34, 204, 255), true},
      {304, 203, "TIME IS OVER", 0, color_rgb(255, 128, 1), true},  // over the one before
      {-9, 100, "+ 150", 0, color_rgb(200, 40, 90), true},
      {100, -6, "EXIT", 0, color_rgb(1, 2, 3), true},
      {1010, 300, "+ 10", 0, color_rgb(250, 250, 10), true},
      {500, 592, "+ 10", 0, color_rgb(90, 255, 0), true},
      {-7, -8, "EXIT", 0, color_rgb(0, 0, 0), true},
      {1017, 593, "+ 150", 0, color_rgb(17, 99, 180), true},
      {600, 400, "+ 1000", 0, white, true},
      {700, 100, "EXIT", color_rgb(255, 0, 0), color_rgb(0, 0, 255), true},
      {1024, 100, "EXIT", 0, red, false},
      {200, -40, "EXIT", 0, red, false},
      {INT32_MAX, 300, "+ 10", 0, red, false},
      {(1 << 24) + 5, 300, "+ 10", 0, red, false},
  };
  // Renders one complete frame and returns it row by row, so pixel x, y sits at index y * 1024 +
  // x. The first flag picks the way outlined texts are drawn, the second whether there are texts
  // at all.
  auto frame = [&](bool direct, bool texts) {
    seam_draw_text_direct(direct);
    screen_clear(green);
    for (int32_t y = 0; y < 600; y += 256)
      for (int32_t x = 0; x < 1024; x += 256) sprite_draw_alpha(1, x, y, 255);
    draw_start(screen_output());
    draw_set_mode(draw_mode_transparent);
    if (texts)
      for (const text_case& c : cases) draw_text_outlined(c.x, c.y, c.text, c.outline, c.front);
    draw_stop();
    screen_flip();
    std::vector<std::uint32_t> pixels;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 1024; ++x) pixels.push_back(seam_screen_pixel(x, y));
    // The switch outlasts the frame, so it is turned on again for whatever draws next.
    seam_draw_text_direct(true);
    return pixels;
  };
  const std::vector<std::uint32_t> plain = frame(true, false);
  const std::vector<std::uint32_t> nine = frame(false, true);
  const std::vector<std::uint32_t> fast = frame(true, true);
  int32_t differing = 0;
  // Counting the differences keeps a failure to one number instead of printing 614400 pixels.
  for (std::size_t i = 0; i < fast.size(); ++i) differing += fast[i] != nine[i];
  EXPECT_EQ(differing, 0);
  // Every text meant to show left its mark near its place.
  for (const text_case& c : cases) {
    int32_t marked = 0;
    // Some cases lie at the ends of the int range: the bounds are widened.
    const std::int64_t cx = c.x, cy = c.y;
    // The window starts one pixel early to take in the outline and is cut to the screen. For x =
    // -9 it spans columns 0 to 10; for x = 1024 only column 1023 is left, which must be unchanged.
    for (std::int64_t y = std::max<std::int64_t>(cy - 1, 0); y < std::min<std::int64_t>(cy + 20, 600); ++y)
      for (std::int64_t x = std::max<std::int64_t>(cx - 1, 0); x < std::min<std::int64_t>(cx + 20, 1024); ++x)
        marked += nine[static_cast<std::size_t>(y) * 1024 + x] != plain[static_cast<std::size_t>(y) * 1024 + x];
    EXPECT_EQ(marked > 0, c.shows) << c.x << "," << c.y;
  }
}

}  // namespace
