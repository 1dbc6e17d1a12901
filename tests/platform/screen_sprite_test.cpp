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
// Writes small PNG images, loads them under sprite numbers, draws them onto an offscreen screen
// and compares the pixels read back before any flip. The fixture clears to white, so 0xffffff
// means that nothing was drawn there or that the image was transparent. Source pixels are
// 0xAARRGGBB and read-back ones 0xRRGGBB. Single blends are checked within a tolerance, while
// pairs must match two separate draws exactly.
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
  // Images are written and loaded by bare name, which leads into this directory. Each test has its
  // own, so no file carries over.
  temp_dir dir;
};

TEST_F(SpriteTest, AlphaChannelBlendsOverWhatIsBelow) {
  // Half-transparent red; fully transparent right half.
  std::vector<std::uint32_t> px(8 * 4);
  // The right half has alpha 0 but a blue colour, so it would show up blue if the alpha were
  // ignored.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0x80ff0000u : 0x000000ffu;
  ASSERT_TRUE(test_png_write("a.png", 8, 4, px));
  ASSERT_NE(sprite_load(7, "a.png", sprite_flag_alpha), 0);
  sprite_draw_alpha(7, 10, 20, 255);
  // Alpha 0x80 is 128 of 255, so white keeps 127 in green and blue, while red is 255 in both
  // layers and stays.
  expect_near_rgb(seam_screen_pixel(11, 21, true), 255, 127, 127, "blended half");
  EXPECT_EQ(seam_screen_pixel(15, 21, true), 0xffffffu) << "transparent half";
  // The sprite covers columns 10 to 17 and rows 20 to 23; this pixel and the next one checked lie
  // just outside.
  EXPECT_EQ(seam_screen_pixel(9, 21, true), 0xffffffu) << "left of the sprite";
  EXPECT_EQ(seam_screen_pixel(11, 24, true), 0xffffffu) << "below the sprite";
}

TEST_F(SpriteTest, ImageWithoutAlphaHasExactBlackTransparent) {
  // Black, almost black, a colour.
  std::vector<std::uint32_t> px = {0xff000000u, 0xff010000u, 0xff0a141eu};
  ASSERT_TRUE(test_png_write("rgb.png", 3, 1, px, test_png_kind::rgb));
  ASSERT_NE(sprite_load(1, "rgb.png", sprite_flag_alpha), 0);
  sprite_draw_alpha(1, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
  // One step of red away from black is already opaque: the match is exact, with no tolerance.
  EXPECT_EQ(seam_screen_pixel(1, 0, true), 0x010000u);
  EXPECT_EQ(seam_screen_pixel(2, 0, true), 0x0a141eu);
}

TEST_F(SpriteTest, TransparencyEntryCountsAsAlpha) {
  // tRNS marks pure black transparent; the file carries no alpha channel.
  std::vector<std::uint32_t> px = {0xff000000u, 0xff204060u};
  ASSERT_TRUE(test_png_write("trns.png", 2, 1, px, test_png_kind::rgb_black_transparent));
  ASSERT_NE(sprite_load(2, "trns.png", sprite_flag_alpha), 0);
  sprite_draw_alpha(2, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
  EXPECT_EQ(seam_screen_pixel(1, 0, true), 0x204060u);
}

TEST_F(SpriteTest, OpacityScalesTheImage) {
  ASSERT_TRUE(test_png_fill("black.png", 2, 2, 0xff000000u));  // opaque black, with alpha
  ASSERT_NE(sprite_load(3, "black.png", sprite_flag_alpha), 0);
  // Black over white leaves a grey of 255 less the opacity, so 128 gives 127. Values outside 0 to
  // 255 are clamped: -5 draws like 0 and 300 like 255. The black shows at all because this image
  // has an alpha channel, so black is not taken as transparent.
  struct {
    int32_t opacity;
    int expected;  // grey level over white
  } cases[] = {{255, 0}, {128, 127}, {0, 255}, {-5, 255}, {300, 0}};
  for (const auto& c : cases) {
    // Without a new clear each case would blend over the result of the one before.
    screen_clear(white);
    sprite_draw_alpha(3, 0, 0, c.opacity);
    expect_near_rgb(seam_screen_pixel(0, 0, true), c.expected, c.expected, c.expected,
                    std::to_string(c.opacity).c_str());
  }
}

TEST_F(SpriteTest, EmptyOrFailedNumbersDrawNothing) {
  ASSERT_TRUE(test_png_fill("red.png", 2, 2, 0xffff0000u));
  // The PNG signature is right and the rest is not, so the load has to fail after the file type
  // has been recognised.
  dir.write("broken.png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_EQ(sprite_load(4, "missing.png", sprite_flag_alpha), 0);
  EXPECT_EQ(sprite_load(5, "broken.png", sprite_flag_alpha), 0);
  EXPECT_EQ(sprite_load(-1, "red.png", sprite_flag_alpha), 0);
  // A failed load under a number in use empties it.
  ASSERT_NE(sprite_load(6, "red.png", sprite_flag_alpha), 0);
  EXPECT_EQ(sprite_load(6, "missing.png", sprite_flag_alpha), 0);
  // Two failed loads, one number emptied by a failed reload, one never used, one negative and one
  // very large: drawing each must do nothing.
  for (int32_t n : {4, 5, 6, 99, -1, 100000}) sprite_draw_alpha(n, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0xffffffu);
}

// A w x h image whose every pixel differs, so that any rounding of a blend
// or a pixel taken from the wrong place shows; alpha < 0 varies it too.
void write_varied(const char* name, int w, int h, int seed, int alpha) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (int i = 0; i < w * h; ++i) {
    // The arithmetic is unsigned, so large products wrap instead of overflowing. Different seeds
    // shift the pattern and give different images of the same size.
    const std::uint32_t v = static_cast<std::uint32_t>(i * 2654435761u + seed * 40503u);
    const std::uint32_t a = alpha < 0 ? (v >> 3) & 0xff : static_cast<std::uint32_t>(alpha);
    px[static_cast<std::size_t>(i)] = (a << 24) | ((v >> 8) & 0xffffffu);
  }
  // The assertion needs a function returning void, and on failure it leaves only this helper: the
  // calling test goes on.
  ASSERT_TRUE(test_png_write(name, w, h, px));
}

// Copies a rectangle of the frame being drawn, row by row, so that two states of it can be
// compared as whole vectors.
std::vector<std::uint32_t> region(int32_t x, int32_t y, int32_t w, int32_t h) {
  std::vector<std::uint32_t> out;
  for (int32_t yy = y; yy < y + h; ++yy)
    for (int32_t xx = x; xx < x + w; ++xx) out.push_back(seam_screen_pixel(xx, yy, true));
  return out;
}

// For each case the two sprites are first drawn one after the other as the reference, then as a
// pair over the same ground, and every pixel has to agree. The cases vary size, alpha and absence
// of either image.
TEST_F(SpriteTest, PairDrawsTheSamePixelsAsItsTwoSpritesOverAnyBackground) {
  constexpr int32_t ground = 1, under = 2, over = 3;
  write_varied("ground.png", 40, 40, 1, 255);
  ASSERT_NE(sprite_load(ground, "ground.png", sprite_flag_alpha), 0);
  struct pair_case {
    const char* what;
    int under_w, under_alpha, over_w, over_alpha;  // width 0: no image
  };
  const pair_case cases[] = {
      {"opaque under, one alpha over", 25, 255, 25, 150},
      {"opaque under, alpha per pixel over", 25, 255, 25, -1},
      {"smaller over", 25, 255, 12, 210},
      {"bigger over", 25, 255, 30, 150},
      {"under with alpha per pixel", 25, -1, 25, 150},
      {"under with one alpha", 25, 90, 25, 150},
      {"invisible over", 25, 255, 25, 0},
      {"no over", 25, 255, 0, 0},
      {"no under", 0, 0, 25, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.under_w > 0) {
      write_varied("under.png", c.under_w, c.under_w, 2, c.under_alpha);
      ASSERT_NE(sprite_load(under, "under.png", sprite_flag_alpha), 0);
    } else {
      // The number may still hold the image of the case before. A load that fails empties it,
      // which makes this the case without an image.
      EXPECT_EQ(sprite_load(under, "missing.png", sprite_flag_alpha), 0);
    }
    if (c.over_w > 0) {
      write_varied("over.png", c.over_w, c.over_w, 3, c.over_alpha);
      ASSERT_NE(sprite_load(over, "over.png", sprite_flag_alpha), 0);
    } else {
      EXPECT_EQ(sprite_load(over, "missing.png", sprite_flag_alpha), 0);
    }
    screen_clear(white);
    sprite_draw_alpha(ground, 0, 0, 255);
    sprite_draw_alpha(under, 5, 5, 255);
    sprite_draw_alpha(over, 5, 5, 255);
    // 40 x 40 takes in the largest sprite, which ends at 5 + 30 = 35, and a margin where stray
    // pixels would show.
    const auto apart = region(0, 0, 40, 40);
    // Twice: the pair is composed on first use and then taken as it is.
    for (int round = 0; round < 2; ++round) {
      // The ground is laid anew in both rounds, or the second would blend over the first.
      screen_clear(white);
      sprite_draw_alpha(ground, 0, 0, 255);
      sprite_draw_pair(under, over, 5, 5);
      ASSERT_EQ(region(0, 0, 40, 40), apart) << "round " << round;
    }
  }
}

TEST_F(SpriteTest, PairShowsTheImageLoadedLast) {
  write_varied("a.png", 25, 25, 4, 255);
  write_varied("b.png", 25, 25, 5, 255);
  write_varied("shade.png", 25, 25, 6, 150);
  ASSERT_NE(sprite_load(1, "a.png", sprite_flag_alpha), 0);
  ASSERT_NE(sprite_load(2, "shade.png", sprite_flag_alpha), 0);
  // This first draw lets the pair be composed from a.png. Reloading number 1 afterwards must make
  // that result invalid, or the old image would appear below.
  sprite_draw_pair(1, 2, 0, 0);
  ASSERT_NE(sprite_load(1, "b.png", sprite_flag_alpha), 0);
  screen_clear(white);
  sprite_draw_alpha(1, 0, 0, 255);
  sprite_draw_alpha(2, 0, 0, 255);
  const auto apart = region(0, 0, 25, 25);
  screen_clear(white);
  sprite_draw_pair(1, 2, 0, 0);
  EXPECT_EQ(region(0, 0, 25, 25), apart);
}

// Uses no fixture, because it must begin without a screen.
TEST(SpriteNoScreen, LoadBeforeTheScreenOpensLoadsNothing) {
  temp_dir dir;
  ASSERT_TRUE(test_png_fill("red.png", 2, 2, 0xffff0000u));
  screen_end();
  EXPECT_EQ(sprite_load(1, "red.png", sprite_flag_alpha), 0);
  sprite_draw_alpha(1, 0, 0, 255);
  ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
  screen_clear(0);
  // The refused load is not made up for once the screen opens: number 1 stays empty and the pixel
  // keeps the black of the clear.
  sprite_draw_alpha(1, 0, 0, 255);
  EXPECT_EQ(seam_screen_pixel(0, 0, true), 0u);
  screen_end();
}
}  // namespace
