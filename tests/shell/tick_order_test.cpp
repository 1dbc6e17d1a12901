// The order of the steps inside a frame, through the real control loop:
// where the sound flush stands in the game tick, and float texts rising
// before the game screen is drawn.
#include <optional>

#include "cave/float_text.h"
#include "platform/draw.h"
#include "platform/screen_seam.h"
#include "platform/text.h"
#include "presentation/present_data.h"
#include "shell/resources.h"
#include "tests/support/game_harness.h"

namespace {

// The frame (step) at which a log line starting with the prefix first
// appears, if it does within the steps run.
struct first_seen {
  std::string prefix;
  std::optional<int32_t> frame;
};

// A tick flushes the sounds raised since the last one after the landing
// prediction and before gravity: a stone's landing sound plays in the tick
// that drops it onto its landing, while the magic wall's sound, raised by
// gravity itself, waits for the next tick.
TEST(TickOrder, SoundFlushStandsBetweenTheLandingPredictionAndGravity) {
  game_harness game;
  game.write_level("a", 1, {.picture = {"#######", "#P o o#", "#     #", "#  # M#", "#  #  #", "#######"}});
  game.start(1, 1);
  const auto mark = game.log_mark();
  first_seen stone{"sound_play_ex " + std::to_string(snd_stone) + " ", {}};
  first_seen magic{"sound_play_ex " + std::to_string(snd_magic_wall) + " ", {}};
  std::optional<int32_t> landed, flashed;
  for (int32_t frame = 1; frame <= 25; ++frame) {
    game.step();
    for (first_seen* s : {&stone, &magic})
      if (!s->frame && !game.log_since(mark, s->prefix).empty()) s->frame = frame;
    if (!landed && cave_get(4, 3) == cell_stone) landed = frame;
    if (!flashed && cave_get(6, 3) == cell_magic_flash) flashed = frame;
  }
  ASSERT_TRUE(landed && flashed && stone.frame && magic.frame);
  EXPECT_EQ(*landed, 1);
  EXPECT_EQ(*flashed, 1);
  EXPECT_EQ(*stone.frame, *landed) << "the landing sound plays in the tick of the fall";
  EXPECT_EQ(*magic.frame, *flashed + tick_period + 1) << "the magic wall's sound at the next tick";
  EXPECT_EQ(game.count_log("sound_play_ex " + std::to_string(snd_magic_wall) + " 1 0"), 0);
}

bool yellow(std::uint32_t p) { return (p >> 16 & 0xff) > 200 && (p >> 8 & 0xff) > 200 && (p & 0xff) < 60; }

// The topmost row of the shown frame with a yellow pixel in the columns
// from x0 on (clear of the yellow caption), or -1.
int32_t top_yellow_row(int32_t x0) {
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = x0; x < x0 + 120; ++x)
      if (yellow(seam_screen_pixel(x, y))) return y;
  return -1;
}

// "EXIT" appears in the pass that opens the exit, after the screen was drawn;
// the next pass lets it rise before drawing, so the first frame that shows
// it shows it one pixel above where it was spawned.
TEST(TickOrder, FloatTextsRiseBeforeTheGameScreenIsDrawn) {
  game_harness game;
  game.write_level("a", 1,
                   {.picture = {"#######", "#     #", "#     #", "#  P  #", "#######"},
                    .diamonds_needed = 0,
                    .exit_x = 6,
                    .exit_y = 2});
  full_screen = 0;
  screen_setup();
  game.start(1, 1);
  // The pass that opens the exit; the frame shown meanwhile is the menu's.
  game.step();
  ASSERT_EQ(float_active(1), 1);
  int32_t first_top = -1;
  for (int32_t i = 0; i < 5 && first_top < 0; ++i) {
    game.step();
    first_top = top_yellow_row(4 * float_cell_factor);
  }
  ASSERT_GE(first_top, 0) << "EXIT never shown";

  // Where the same text's top row lies when drawn at a known place.
  const int32_t ref_y = 400;
  draw_start(screen_output());
  screen_clear(0);
  draw_set_mode(1);
  draw_text(4 * float_cell_factor, ref_y, "EXIT", color_rgb(249, 251, 2));
  draw_stop();
  screen_flip();
  const int32_t glyph_top = top_yellow_row(4 * float_cell_factor) - ref_y;
  EXPECT_EQ(first_top, 4 * float_cell_factor - 1 + g_screen_yoff + glyph_top);
  screen_end();
}

}  // namespace
