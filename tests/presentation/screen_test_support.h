// Screen-test helpers: offscreen screen, frames read back, test images, table reset.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/sprite.h"
#include "presentation/anim.h"
#include "presentation/present_data.h"
#include "presentation/progress_table.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace screen_test {

constexpr int32_t screen_w = 1024;
constexpr int32_t screen_h = 768;

inline void open_screen() {
  if (screen_output() == 0) screen_open(screen_w, screen_h, 32, "t", 1);
}

// A shown frame: 0xRRGGBB per pixel.
struct frame {
  std::vector<std::uint32_t> px;
  std::uint32_t at(int32_t x, int32_t y) const {
    return px[static_cast<std::size_t>(y) * screen_w + static_cast<std::size_t>(x)];
  }
};

// The drawing procedures flip first, so what they drew shows at the next flip.
inline frame capture() {
  screen_flip();
  frame f;
  f.px.resize(static_cast<std::size_t>(screen_w) * screen_h);
  for (int32_t y = 0; y < screen_h; ++y)
    for (int32_t x = 0; x < screen_w; ++x) f.px[static_cast<std::size_t>(y) * screen_w + x] = seam_screen_pixel(x, y);
  return f;
}

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }
inline std::uint32_t red_of(std::uint32_t p) { return (p >> 16) & 0xff; }
inline std::uint32_t green_of(std::uint32_t p) { return (p >> 8) & 0xff; }
inline std::uint32_t blue_of(std::uint32_t p) { return p & 0xff; }
// The game's colour value (red + green * 256 + blue * 65536) as 0xRRGGBB.
inline std::uint32_t from_game(int32_t c) {
  return rgb(static_cast<std::uint32_t>(c) & 0xff, (static_cast<std::uint32_t>(c) >> 8) & 0xff,
             (static_cast<std::uint32_t>(c) >> 16) & 0xff);
}

struct rect {
  int32_t x0, y0, x1, y1;  // x1, y1 excluded
};

inline int32_t count_if(const frame& f, rect r, bool (*pred)(std::uint32_t)) {
  int32_t n = 0;
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x) n += pred(f.at(x, y)) ? 1 : 0;
  return n;
}
inline bool regions_equal(const frame& a, const frame& b, rect r) {
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

// Loads a w x h image of one colour under sprite number n; alpha 0 makes
// it invisible.
inline void load_solid(const temp_dir& dir, int32_t n, int32_t w, int32_t h, std::uint32_t color,
                       std::uint32_t alpha = 255) {
  const std::string path = (dir.path() / ("img" + std::to_string(n) + ".png")).string();
  ASSERT_TRUE(
      test_png_write(path, w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, (alpha << 24) | color)));
  ASSERT_EQ(sprite_load(n, path, sprite_flag_alpha), 1) << n;
}

// Every table the screens read, at a plain starting point: empty cave,
// player alive at (20, 11) with 3 lives, no float texts, window mode.
inline void reset_tables() {
  for (auto& column : g_cave)
    for (auto& cell : column) cell = cell_empty;
  for (auto& row : g_state) row[0] = row[1] = 0;
  for (auto& column : g_shade)
    for (auto& cell : column) cell = 0;
  for (auto& row : g_float)
    for (auto& v : row) v = 0;
  for (auto& s : g_float_string) s.clear();
  for (auto& row : g_progress) row[0] = row[1] = 0;
  for (auto& row : g_anim)
    for (auto& v : row) v = 0;
  anim_set_initial_rows();
  g_screen_yoff = 0;
  g_level = 1;
  g_version_text = "v0.5 Linux 32";
  player_x = 20;
  player_y = 11;
  player_alive = 1;
  lives = 3;
  menu_choice = 1;
  pause_choice = 1;
  for (int32_t set = 1; set <= level_sets; ++set) highest_level(set) = selected_level(set) = 1;
}

// The base of every screen test: a screen, no sprites, plain tables and a
// directory for the test's images.
class screen_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    open_screen();
    ASSERT_NE(screen_output(), 0) << "no offscreen screen";
    sprite_free_all();
    reset_tables();
  }
  void TearDown() override { sprite_free_all(); }

  temp_dir dir_;
};

// The pixels of one text drawn alone on black at (x, y), for comparing a
// screen's text with what the exact string looks like. Returns the box the
// text's ink fits in.
inline rect reference_text(frame& out, int32_t x, int32_t y, const std::string& text, int32_t front, int32_t mode = 0,
                           int32_t back = 0) {
  screen_flip();
  screen_clear(0);
  draw_start(screen_output());
  draw_set_mode(mode);
  const int32_t x_end = draw_text_colors(x, y, text, front, back);
  draw_stop();
  out = capture();
  int32_t y_end = y;
  for (int32_t yy = y; yy < y + 40 && yy < screen_h; ++yy)
    for (int32_t xx = x; xx < x_end; ++xx)
      if (out.at(xx, yy) != 0) y_end = yy + 1;
  return {x, y, x_end, y_end};
}

}  // namespace screen_test

namespace screen_test {
// The screen shows exactly this text at (x, y): its ink matches the text
// drawn alone, and nothing follows it for a few pixels.
inline ::testing::AssertionResult shows_text(const frame& f, int32_t x, int32_t y, const std::string& text,
                                             int32_t front, int32_t mode = 0, int32_t back = 0) {
  constexpr int32_t trailing = 8;
  frame ref;
  rect box = reference_text(ref, x, y, text, front, mode, back);
  if (box.y1 == box.y0) return ::testing::AssertionFailure() << "\"" << text << "\" has no ink";
  box.x1 = std::min(box.x1 + trailing, screen_w);
  for (int32_t yy = box.y0; yy < box.y1; ++yy)
    for (int32_t xx = box.x0; xx < box.x1; ++xx)
      if (f.at(xx, yy) != ref.at(xx, yy))
        return ::testing::AssertionFailure() << "\"" << text << "\" differs at (" << xx << ", " << yy
                                             << "): " << std::hex << f.at(xx, yy) << " instead of " << ref.at(xx, yy);
  return ::testing::AssertionSuccess();
}
}  // namespace screen_test
