// The level-finished screen: status line, result, prompt and time bar, no cave.
#include "platform/random.h"
#include "platform/text.h"
#include "presentation/images.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"
#include "tests/presentation/screen_test_support.h"

namespace screen_test {
namespace {

// Checks what draw_level_finished puts on screen by fixing the game values it shows, drawing a
// frame and reading its pixels back. Texts are compared with the same string drawn alone, while
// single pixels stand for the sprites and the time bar. The prompt's random colour is predicted by
// replaying the draws of the same seed. A captured frame is a copy, so later checks may redraw the
// screen.
class level_finished_screen : public screen_fixture {
 protected:
  void SetUp() override {
    screen_fixture::SetUp();
    g_level = 7;
    lives = 2;
    diamond_value = 15;
    diamonds_needed = 20;
    diamonds_collected = 21;
    score = 1234;
    next_bonus = 1500;
    time_total = 200;
    time_left = 40;
  }
};

// Separate statements fix the order of the draws; as arguments of one call they could be evaluated
// in any order and swap channels.
int32_t flash_after_seed(std::uint32_t seed) {
  random_seed(seed);
  const int32_t r = random_range(255, 0);
  const int32_t g = random_range(255, 0);
  const int32_t b = random_range(255, 0);
  return color_rgb(r, g, b);
}

TEST_F(level_finished_screen, shows_status_result_prompt_and_bar_on_black) {
  // With these two images loaded, a cave or shade drawn here would leave non-black pixels.
  load_solid(dir_, img_empty, 25, 25, rgb(40, 40, 40));
  load_solid(dir_, img_shade_dark, 25, 25, rgb(0, 0, 90));
  load_solid(dir_, img_clock, 24, 30, rgb(255, 128, 0));
  load_solid(dir_, img_diamond + 2, 25, 25, rgb(0, 210, 250));
  load_solid(dir_, img_player_walk_right + 1, 25, 25, rgb(250, 200, 201));
  anim_image(cell_diamond) = img_diamond + 2;
  anim_image(cell_player) = img_player_walk_right + 1;

  random_seed(3);
  draw_level_finished();
  const frame f = capture();
  EXPECT_EQ(f.at(1001, 1), rgb(255, 128, 0));
  EXPECT_EQ(f.at(76, 551), rgb(0, 210, 250));
  EXPECT_EQ(f.at(1, 551), rgb(250, 200, 201));
  EXPECT_EQ(f.at(500, 300), 0u);  // no cave, no shade
  EXPECT_EQ(f.at(24, 24), 0u);
  EXPECT_TRUE(shows_text(f, 0, 0, " Level: 7", color_white));
  EXPECT_TRUE(shows_text(f, 30, 560, "x2", color_white));
  EXPECT_TRUE(shows_text(f, 105, 560, "x15 = ( 20 / 21 )      SCORE: 1234     Next BONUS: 1500", color_white));
  EXPECT_TRUE(shows_text(f, 450, 110, "LEVEL 7 FINISHED", color_white));
  EXPECT_TRUE(shows_text(f, 450, 130, "BONUS TIME: + 40", color_white));
  EXPECT_TRUE(shows_text(f, 400, 500, "... Press ENTER to NEXT Level ...", flash_after_seed(3)));
  EXPECT_EQ(count_if(f, {700, 555, 1000, 600}, [](std::uint32_t p) { return p != 0; }), 0);
  // 515 * 40 / 200 is 103 and the expected fill is one longer: rows 31 to 134 have the first
  // colour, 135 to 545 the second.
  for (int32_t i = 1; i <= 515; ++i)
    ASSERT_EQ(f.at(1012, 30 + i), i <= 104 ? rgb(255, 56, 34) : rgb(92, 192, 248)) << i;
}

TEST_F(level_finished_screen, only_the_prompt_changes_from_frame_to_frame) {
  time_left = time_total;
  random_seed(1);
  draw_level_finished();
  const frame first = capture();
  random_seed(2);
  draw_level_finished();
  const frame second = capture();
  // Starts at the prompt's text position; outside this box the frames must match despite different
  // seeds.
  const rect prompt{400, 500, 700, 520};
  EXPECT_FALSE(regions_equal(first, second, prompt));
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < screen_w; ++x) {
      if (x >= prompt.x0 && x < prompt.x1 && y >= prompt.y0 && y < prompt.y1) continue;
      ASSERT_EQ(first.at(x, y), second.at(x, y)) << x << "," << y;
    }
  for (int32_t i = 1; i <= 515; ++i) ASSERT_EQ(first.at(1011, 30 + i), rgb(255, 56, 34)) << i;
}

}  // namespace
}  // namespace screen_test
