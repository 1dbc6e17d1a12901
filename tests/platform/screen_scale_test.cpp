// Full screen on a monitor of another size: the whole 1024 x 768 frame is
// scaled at once, its shape kept, so tiles meet without seams, while the
// frame the game drew stays readable at its own size.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/sprite.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace {
constexpr std::uint32_t tile_rgb = 0x8a5a2a;
constexpr int32_t tile = 25;

class ScreenScale : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::uint32_t> px(tile * tile, 0xff000000u | tile_rgb);
    ASSERT_TRUE(test_png_write("tile.png", tile, tile, px, test_png_kind::rgb));
  }
  void TearDown() override {
    sprite_free_all();
    screen_end();
  }
  temp_dir dir;
};
}  // namespace

TEST_F(ScreenScale, TiledFrameHasNoSeamAtFractionalScalesAndKeepsItsShape) {
  struct {
    int32_t width, height;             // the monitor
    int32_t left, top, right, bottom;  // where the frame lands on it
  } monitors[] = {
      {1280, 800, 107, 0, 1173, 800},    // 800 / 768: bars left and right
      {1920, 1080, 240, 0, 1680, 1080},  // 1080 / 768
      {1366, 768, 171, 0, 1195, 768},    // no scaling, only bars
      {1024, 1024, 0, 128, 1024, 896},   // taller than wide: bars above and below
  };
  for (const auto& m : monitors) {
    ASSERT_EQ(screen_open(1024, 768, 32, "Scaled", 1), 1);
    ASSERT_NE(sprite_load(1, "tile.png", sprite_flag_alpha), 0);
    seam_screen_output_resize(m.width, m.height);
    screen_clear(0);
    // The play area's 40 x 22 cells, 84 lines down, as the cave is drawn.
    for (int32_t y = 0; y < 22; ++y)
      for (int32_t x = 0; x < 40; ++x) sprite_draw_alpha(1, x * tile, 84 + y * tile, 255);
    screen_flip();
    // What the game drew reads back at its own size.
    EXPECT_EQ(seam_screen_pixel(999, 633), tile_rgb) << m.width;
    EXPECT_EQ(seam_screen_pixel(1000, 633), 0u) << m.width;
    // On the monitor every pixel within the cells, one pixel in from their
    // outer edge, is a tile's: no clear colour between them.
    const double scale = static_cast<double>(m.right - m.left) / 1024.0;
    const int32_t x0 = m.left + 1, x1 = m.left + static_cast<int32_t>(1000 * scale) - 1;
    const int32_t y0 = m.top + static_cast<int32_t>(84 * scale) + 1;
    const int32_t y1 = m.top + static_cast<int32_t>(634 * scale) - 1;
    int32_t seams = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) seams += seam_screen_output_pixel(x, y) != tile_rgb;
    EXPECT_EQ(seams, 0) << m.width << " x " << m.height;
    // The bars and the frame's own cleared margin are black.
    EXPECT_EQ(seam_screen_output_pixel(m.left - 1, m.height / 2), 0u) << m.width;
    EXPECT_EQ(seam_screen_output_pixel(m.right, m.height / 2), 0u) << m.width;
    EXPECT_EQ(seam_screen_output_pixel(m.left + 2, m.top + 2), 0u) << m.width;
    EXPECT_EQ(seam_screen_output_pixel(m.right - 2, m.bottom - 2), 0u) << m.width;
    EXPECT_EQ(seam_screen_output_pixel(m.left + 2, m.top + static_cast<int32_t>(84 * scale) + 3), tile_rgb) << m.width;
    sprite_free_all();
    screen_end();
  }
}
