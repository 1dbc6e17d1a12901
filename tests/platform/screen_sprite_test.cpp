// Sprites on the offscreen screen: alpha blending, black as the transparent
// colour of images without alpha, opacity, and empty numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace {
constexpr int32_t white = 0xffffff;

// Channels of 0xRRGGBB within a small tolerance (blending rounds).
void expect_near_rgb(std::uint32_t got, int r, int g, int b, const char* what) {
  int gr = static_cast<int>(got >> 16) & 0xff, gg = static_cast<int>(got >> 8) & 0xff,
      gb = static_cast<int>(got) & 0xff;
  EXPECT_LE(std::abs(gr - r), 2) << what;
  EXPECT_LE(std::abs(gg - g), 2) << what;
  EXPECT_LE(std::abs(gb - b), 2) << what;
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
    screen_clear(color_rgb(255, 255, 255));
  }
  void TearDown() override {
    sprite_free_all();
    screen_end();
  }
  temp_dir dir;
};

TEST_F(SpriteTest, AlphaChannelBlendsOverWhatIsBelow) {
  // Half-transparent red; fully transparent right half.
  std::vector<std::uint32_t> px(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0x80ff0000u : 0x000000ffu;
  ASSERT_TRUE(test_png_write("a.png", 8, 4, px));
  ASSERT_NE(sprite_load(7, "a.png", 8), 0);
  sprite_draw_alpha(7, 10, 20, 255);
  expect_near_rgb(seam_screen_pixel(11, 21, true), 255, 127, 127, "blended half");
  EXPECT_EQ(seam_screen_pixel(15, 21, true), 0xffffffu) << "transparent half";
  EXPECT_EQ(seam_screen_pixel(9, 21, true), 0xffffffu) << "left of the sprite";
  EXPECT_EQ(seam_screen_pixel(11, 24, true), 0xffffffu) << "below the sprite";
}

TEST_F(SpriteTest, ImageWithoutAlphaHasExactBlackTransparent) {
  // Black, almost black, a colour.
  std::vector<std::uint32_t> px = {0xff000000u, 0xff010000u, 0xff0a141eu};
  ASSERT_TRUE(test_png_write("rgb.png", 3, 1, px, test_png_kind::rgb));
  ASSERT_NE(sprite_load(1, "rgb.png", 8), 0);
  sprite_draw_alpha(1, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
  EXPECT_EQ(seam_screen_pixel(1, 0, true), 0x010000u);
  EXPECT_EQ(seam_screen_pixel(2, 0, true), 0x0a141eu);
}

TEST_F(SpriteTest, TransparencyEntryCountsAsAlpha) {
  // tRNS marks pure black transparent; the file carries no alpha channel.
  std::vector<std::uint32_t> px = {0xff000000u, 0xff204060u};
  ASSERT_TRUE(test_png_write("trns.png", 2, 1, px, test_png_kind::rgb_black_transparent));
  ASSERT_NE(sprite_load(2, "trns.png", 8), 0);
  sprite_draw_alpha(2, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
  EXPECT_EQ(seam_screen_pixel(1, 0, true), 0x204060u);
}

TEST_F(SpriteTest, OpacityScalesTheImage) {
  ASSERT_TRUE(test_png_fill("black.png", 2, 2, 0xff000000u));  // opaque black, with alpha
  ASSERT_NE(sprite_load(3, "black.png", 8), 0);
  struct {
    int32_t opacity;
    int expected;  // grey level over white
  } cases[] = {{255, 0}, {128, 127}, {0, 255}, {-5, 255}, {300, 0}};
  for (const auto& c : cases) {
    screen_clear(white);
    sprite_draw_alpha(3, 0, 0, c.opacity);
    expect_near_rgb(seam_screen_pixel(0, 0, true), c.expected, c.expected, c.expected,
                    std::to_string(c.opacity).c_str());
  }
}

TEST_F(SpriteTest, EmptyOrFailedNumbersDrawNothing) {
  ASSERT_TRUE(test_png_fill("red.png", 2, 2, 0xffff0000u));
  dir.write("broken.png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_EQ(sprite_load(4, "missing.png", 8), 0);
  EXPECT_EQ(sprite_load(5, "broken.png", 8), 0);
  EXPECT_EQ(sprite_load(-1, "red.png", 8), 0);
  // A failed load under a number in use empties it.
  ASSERT_NE(sprite_load(6, "red.png", 8), 0);
  EXPECT_EQ(sprite_load(6, "missing.png", 8), 0);
  for (int32_t n : {4, 5, 6, 99, -1, 100000}) sprite_draw_alpha(n, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
}

TEST(SpriteNoScreen, LoadBeforeTheScreenOpensLoadsNothing) {
  temp_dir dir;
  ASSERT_TRUE(test_png_fill("red.png", 2, 2, 0xffff0000u));
  screen_end();
  EXPECT_EQ(sprite_load(1, "red.png", 8), 0);
  sprite_draw_alpha(1, 0, 0, 255);
  ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
  screen_clear(0);
  sprite_draw_alpha(1, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0u);
  screen_end();
}
}  // namespace
