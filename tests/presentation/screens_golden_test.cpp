// Golden frames of the four screens, and the play area's vertical offset.
//
// The golden PNGs live in tests/presentation/golden/. To refresh them after
// an intended change of the drawing, run the suite with
//   VELMORA_UPDATE_GOLDEN=1 ./tests_presentation --gtest_filter='screens_golden*'
// and look at the rewritten files before committing them. Text regions are
// masked, since texts use the desktop's font.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/random.h"
#include "platform/text.h"
#include "presentation/images.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"
#include "tests/presentation/screen_test_support.h"
#include "tools/levelc/cave_alphabet.h"

namespace screen_test {
namespace {

// Both tests draw the same cases: a scene function fills the global game state, a draw function
// paints it, and a list of text regions goes with them. Generated pattern sprites are loaded once,
// then for every case the tables are reset, the scene set, the random generator seeded and the
// screen drawn, in that order, before the frame is captured. One test compares the capture with a
// stored PNG, or writes that PNG in update mode. The other captures each case at two values of
// g_screen_yoff and compares the two captures.
constexpr int32_t play_h = 600;
// Largest difference in one 8-bit channel that still counts as equal: 4 passes, 5 is a mismatch.
constexpr int32_t channel_tolerance = 4;

// One image: a base colour with a light frame and a dark diagonal.
void load_pattern(const temp_dir& dir, int32_t n, int32_t w, int32_t h, std::uint32_t base, std::uint32_t alpha = 255) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      std::uint32_t c = base;
      // The OR sets bit 6 of each channel: 20 becomes 84, while 200 has that bit already and stays
      // as it is.
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = c | 0x404040;
      // Halves each channel; the mask drops the bit that the shift carries into the channel below.
      // It runs after the frame step, so a diagonal pixel on the edge, such as (0, 0), holds half
      // the frame colour.
      if ((x + y) % 9 == 0) c = (c >> 1) & 0x7f7f7f;
      px[static_cast<std::size_t>(y) * w + x] = (alpha << 24) | c;
    }
  const std::string path = (dir.path() / ("p" + std::to_string(n) + ".png")).string();
  // A failed ASSERT leaves only this helper: the caller goes on with the next image, though the
  // test is marked as failed.
  ASSERT_TRUE(test_png_write(path, w, h, px));
  ASSERT_EQ(sprite_load(n, path, sprite_flag_alpha), 1);
}

void load_all_images(const temp_dir& dir) {
  load_pattern(dir, img_empty, 25, 25, rgb(20, 16, 12));
  load_pattern(dir, img_dirt, 25, 25, rgb(120, 80, 40));
  load_pattern(dir, img_stone, 25, 25, rgb(128, 128, 128));
  load_pattern(dir, img_steel_wall, 25, 25, rgb(90, 100, 130));
  load_pattern(dir, img_wall, 25, 25, rgb(160, 40, 40));
  load_pattern(dir, img_crystal, 25, 25, rgb(100, 0, 200));
  // In the loops the colour changes with the image number, so drawing the wrong step of an
  // animation shows up as a mismatch. Here the green runs 100, 140, 180.
  for (int32_t i = 0; i < 3; ++i) load_pattern(dir, img_fire + i, 25, 25, rgb(255, 100 + 40 * i, 0));
  for (int32_t i = 0; i < 6; ++i) load_pattern(dir, img_creature_z + i, 25, 25, rgb(0, 120 + 20 * i, 0));
  for (int32_t i = 0; i < 4; ++i) load_pattern(dir, img_creature_x + i, 25, 25, rgb(200, 0, 120 + 20 * i));
  for (int32_t i = 0; i < 4; ++i) load_pattern(dir, img_slime + i, 25, 25, rgb(60, 200, 60 + 20 * i));
  for (int32_t i = 0; i < 6; ++i) load_pattern(dir, img_magic_wall + i, 25, 25, rgb(180, 180, 40 * i));
  for (int32_t i = 0; i < 6; ++i) load_pattern(dir, img_diamond + i, 25, 25, rgb(0, 180 + 10 * i, 250));
  for (int32_t i = 0; i < 11; ++i) load_pattern(dir, img_player_still + i, 25, 25, rgb(250, 200, 150 + 10 * i));
  for (int32_t i = 0; i < 21; ++i) load_pattern(dir, img_game_over + i, 280, 120, rgb(200, 10 * i, 10));
  // The first two shades have the same colours and differ only in alpha: 0 leaves what lies below
  // unchanged, 170 of 255 covers two thirds of it.
  load_pattern(dir, img_shade_lit, 25, 25, 0, 0);
  load_pattern(dir, img_shade_dark, 25, 25, 0, 170);
  load_pattern(dir, img_shade_border, 25, 25, rgb(0, 0, 40), 230);
  load_pattern(dir, img_clock, 24, 30, rgb(255, 128, 0));
  load_pattern(dir, img_troll, 80, 90, rgb(255, 0, 255));
  load_pattern(dir, img_title, 400, 200, rgb(30, 60, 160));
}

// A cave in play, in the cave alphabet of tools/levelc/cave_alphabet.h.
const char* const cave_picture[22] = {
    "########################################", "#......o...*....... ......o.....*......#",
    "#.o..*....WWWWWWWWWW.....o.o...........#", "#......o. Z       W..*......SSS....o...#",
    "#...*.....  ...  .W.......SSSS.........#", "#.......o.......  W..o.....SS......*...#",
    "#..o....*...o......  .....*....o.......#", "#......o....P ...C.......MMMMMM........#",
    "#.....*.........%%.....o...............#", "#..o......o.....X..*.........o.....*...#",
    "#.....*.....WWWWWWWWW.......o..........#", "#.o.......*......o.........*.....o.....#",
    "#......o......*........o...............#", "#....*.....o........*..........o...*...#",
    "#.o..........o....WWWWW.....*..........#", "#......*..........o.......o.........o..#",
    "#...o......*..........*.......*........#", "#.......o.......o...........o....*.....#",
    "#..*.........*.........o...............#", "#......o..........*..........*.....o..e#",
    "#.o.......*.....o.......o..........*...#", "########################################",
};

void build_cave() {
  // The cave is indexed column first from 1, the picture row first from 0. The P at
  // cave_picture[7][12] therefore lands in g_cave[13][8], which is the player position that
  // game_scene sets.
  for (int32_t y = 1; y <= 22; ++y)
    for (int32_t x = 1; x <= 40; ++x) g_cave[x][y] = cave_alphabet_code(cave_picture[y - 1][x - 1]);
}

void game_scene() {
  build_cave();
  player_x = 13;
  player_y = 8;
  g_level = 3;
  lives = 4;
  diamond_value = 10;
  diamonds_needed = 12;
  diamonds_collected = 3;
  score = 230;
  next_bonus = 500;
  time_total = 100;
  time_left = 60;
  // The number of ticks is part of the golden frames, since it decides which animation images are
  // drawn.
  for (int32_t i = 0; i < 5; ++i) anim_tick_all();
  float_active(1) = 1;
  // The text regions in golden_cases repeat this position, (312, 168); move both together or the
  // text is compared unmasked.
  float_x_px(1) = 13 * 24;
  float_y_px(1) = 7 * 24;
  float_color(1) = color_rgb(63, 231, 2);
  g_float_string[1] = "+ 10";
}

// Top left corner in pixels, but the length is in characters; masked turns it into a rectangle.
struct text_at {
  int32_t x, y, length;
};

// The name is both the trace label and the file name of the PNG, so renaming a case needs its
// golden file renamed too.
struct golden_case {
  const char* name;
  std::function<void()> scene;
  std::function<void()> draw;
  std::vector<text_at> texts;
};

const std::vector<text_at> status_texts = {{0, 0, 10}, {30, 560, 4}, {105, 560, 80}};

std::vector<golden_case> golden_cases() {
  std::vector<text_at> alive = status_texts;
  alive.push_back({700, 560, 33});
  alive.push_back({13 * 24, 7 * 24, 5});
  std::vector<text_at> troll = status_texts;
  troll.push_back({13 * 24, 7 * 24, 5});
  troll.push_back({400, 250, 35});
  std::vector<text_at> over = troll;
  over.push_back({400, 90, 35});
  std::vector<text_at> finished = status_texts;
  finished.insert(finished.end(), {{450, 110, 18}, {450, 130, 18}, {400, 500, 35}});
  const std::vector<text_at> main_menu = {{10, 10, 38},  {50, 35, 32}, {50, 60, 32}, {50, 85, 32},
                                          {50, 110, 32}, {50, 135, 6}, {850, 0, 14}};
  const std::vector<text_at> pause_menu = {{25, 10, 40}, {50, 35, 16}, {50, 60, 16}, {50, 85, 16}};
  return {
      {"game_alive", game_scene, draw_game_screen, alive},
      {"game_dead_troll",
       [] {
         // The shared scene comes first, because it would overwrite the lives set below.
         game_scene();
         player_alive = 0;
         show_troll = 1;
         troll_bob = 5;
         lives = 3;
       },
       draw_game_screen, troll},
      {"game_over",
       [] {
         game_scene();
         player_alive = 0;
         show_troll = 1;
         lives = 1;
         time_left = 0;
       },
       draw_game_screen, over},
      {"level_finished",
       [] {
         game_scene();
         time_left = 37;
       },
       draw_level_finished, finished},
      {"main_menu",
       [] {
         // The menu scenes set only their own choices and take the rest from reset_tables.
         menu_choice = 2;
         selected_level(2) = 4;
       },
       draw_main_menu, main_menu},
      {"pause_menu", [] { pause_choice = 3; }, draw_pause_menu, pause_menu},
  };
}

bool masked(const golden_case& c, int32_t x, int32_t y) {
  constexpr int32_t char_width = 11, margin = 3, line_height = 22;
  // The right and bottom ends are exclusive. The region {30, 560, 4} hides x from 27 to 76 (30 + 4
  // * 11 + 3 = 77) and y from 557 to 581.
  for (const auto& t : c.texts)
    if (x >= t.x - margin && x < t.x + t.length * char_width + margin && y >= t.y - margin && y < t.y + line_height)
      return true;
  return false;
}

int32_t channel_diff(std::uint32_t a, std::uint32_t b) {
  int32_t worst = 0;
  for (int32_t shift : {0, 8, 16}) {
    // Both bytes become signed before the subtraction, as an unsigned difference would wrap round.
    // The top byte is not looked at. For 0x102030 and 0x102633 the differences are 3, 6 and 0, so
    // the result is 6.
    const int32_t d = static_cast<int32_t>((a >> shift) & 0xff) - static_cast<int32_t>((b >> shift) & 0xff);
    worst = std::max(worst, std::abs(d));
  }
  return worst;
}

class screens_golden : public screen_fixture {};

TEST_F(screens_golden, frames_match_their_golden_images) {
  // The null test must come first, since a std::string cannot be built from a null pointer. Values
  // other than exactly "1" leave the comparison on.
  const bool update =
      std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr && std::string(std::getenv("VELMORA_UPDATE_GOLDEN")) == "1";
  const std::filesystem::path golden_dir =
      std::filesystem::path(VELMORA_SOURCE_DIR) / "tests" / "presentation" / "golden";
  load_all_images(dir_);
  for (const auto& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    reset_tables();
    c.scene();
    // Seeded after the scene and right before drawing, so the numbers that the drawing takes do
    // not depend on earlier cases.
    random_seed(1234);
    c.draw();
    const frame f = capture();
    const std::string path = (golden_dir / (std::string(c.name) + ".png")).string();
    if (update) {
      std::vector<std::uint32_t> argb(static_cast<std::size_t>(screen_w) * play_h);
      // One running index copies the first play_h rows, as the frame's rows are screen_w wide; the
      // alpha is forced to opaque.
      for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xff000000u | f.px[i];
      ASSERT_TRUE(test_png_write(path, screen_w, play_h, argb)) << path;
      // Update mode compares nothing, so only a later run without the variable checks the new
      // files.
      continue;
    }
    int32_t w = 0, h = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(test_png_read_rgb(path, w, h, golden))
        << path << " missing: run with VELMORA_UPDATE_GOLDEN=1 to create it";
    // The size is checked before the loop indexes golden by screen_w and play_h.
    ASSERT_EQ(w, screen_w);
    ASSERT_EQ(h, play_h);
    int32_t mismatches = 0;
    std::string first;
    for (int32_t y = 0; y < play_h; ++y)
      for (int32_t x = 0; x < screen_w; ++x) {
        if (masked(c, x, y)) continue;
        const std::uint32_t want = golden[static_cast<std::size_t>(y) * screen_w + x];
        if (channel_diff(f.at(x, y), want) <= channel_tolerance) continue;
        // Scanning goes row by row, so this keeps the topmost mismatch while the count goes on.
        if (mismatches++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
  }
}

TEST_F(screens_golden, full_screen_offset_moves_every_screen_down) {
  load_all_images(dir_);
  for (const auto& c : golden_cases()) {
    SCOPED_TRACE(c.name);
    frame shifted[2];
    for (int32_t k = 0; k < 2; ++k) {
      reset_tables();
      c.scene();
      // Set after reset_tables and the scene, so that neither can undo it.
      g_screen_yoff = k * 84;
      random_seed(77);
      c.draw();
      shifted[k] = capture();
    }
    // Neither mask nor tolerance is needed, as both captures use the same font. Row 599 is
    // compared with row 683.
    for (int32_t y = 0; y < play_h; ++y)
      for (int32_t x = 0; x < screen_w; ++x) ASSERT_EQ(shifted[1].at(x, y + 84), shifted[0].at(x, y)) << x << "," << y;
    for (int32_t y = 0; y < 84; ++y)
      for (int32_t x = 0; x < screen_w; ++x) ASSERT_EQ(shifted[1].at(x, y), 0u) << x << "," << y;
  }
}

}  // namespace
}  // namespace screen_test
