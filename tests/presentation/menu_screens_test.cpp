// The menus: cursor rows, line texts with the selected level, random colours.
#include "platform/random.h"
#include "platform/text.h"
#include "presentation/images.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"
#include "tests/presentation/screen_test_support.h"

namespace screen_test {
namespace {

// Checks the main and pause menus by setting the choice and level tables, drawing one frame and
// reading it back. Cursor tests look for this colour at the corners of a solid test sprite; text
// tests compare each line with the same string drawn alone. Random colours are predicted by
// seeding before the draw and replaying that seed afterwards in colors_after_seed, so the replay
// must take its numbers in the same order as the menu.
constexpr std::uint32_t cursor_rgb = rgb(0, 220, 250);

class menu_screens : public screen_fixture {
 protected:
  void SetUp() override {
    screen_fixture::SetUp();
    // Has to follow the base SetUp, which frees all sprites and resets the tables.
    load_solid(dir_, img_diamond + 4, 25, 25, cursor_rgb);
    anim_image(cell_diamond) = img_diamond + 4;
  }
};

TEST_F(menu_screens, cursor_stands_five_pixels_above_the_selected_line) {
  for (bool pause : {false, true}) {
    for (int32_t choice = 1; choice <= (pause ? 3 : 5); ++choice) {
      // Both variables get the value, so the same loop serves whichever menu is drawn.
      menu_choice = pause_choice = choice;
      pause ? draw_pause_menu() : draw_main_menu();
      const frame f = capture();
      // The pause menu is checked on rows 4 and 5 too, where no cursor may appear.
      for (int32_t row = 1; row <= 5; ++row) {
        // Line texts start at 25 * row + 10, five pixels lower: for row 2 the cursor's top is 55
        // and its text is at 60.
        const int32_t top = 25 * row + 5;
        EXPECT_EQ(f.at(10, top) == cursor_rgb, row == choice)
            << (pause ? "pause" : "main") << " choice " << choice << " row " << row;
        // The opposite corner of the 25 x 25 sprite, which covers x 10 to 34; together with the
        // first corner it pins position and size.
        EXPECT_EQ(f.at(34, top + 24) == cursor_rgb, row == choice);
      }
      EXPECT_NE(f.at(9, 25 * choice + 5), cursor_rgb);
    }
  }
}

// The menu draws its random colours in this order: the selected line's
// three channels, then the version text's.
struct menu_colors {
  int32_t flash, version;
};
// Without a selected line the three flash draws are skipped, so the version gets the seed's first
// three numbers and flash stays 0.
menu_colors colors_after_seed(std::uint32_t seed, bool line_selected) {
  random_seed(seed);
  menu_colors c{};
  if (line_selected) {
    const int32_t r = random_range(255, 0);
    const int32_t g = random_range(255, 0);
    const int32_t b = random_range(255, 0);
    c.flash = color_rgb(r, g, b);
  }
  const int32_t r = random_range(255, 200);
  const int32_t g = random_range(255, 200);
  const int32_t b = random_range(255, 200);
  c.version = color_rgb(r, g, b);
  return c;
}

TEST_F(menu_screens, main_menu_lines_show_the_selected_level_of_the_chosen_set_only) {
  load_solid(dir_, img_title, 60, 8, rgb(10, 120, 10));
  const std::string plain[] = {
      "", "Start Game - Maps (A)", "Start Game - Maps (B)", "Start Game - Maps (C)", "Start Game - BONUS Maps", "EXIT"};
  struct menu_case {
    int32_t choice, level;
    std::string selected;
  };
  const menu_case cases[] = {
      {4, 12, "Start Game - BONUS Maps <- 12 ->"}, {2, 4, "Start Game - Maps (B) <- 4 ->"},
      {1, -3, "Start Game - Maps (A) <- -3 ->"},  // a damaged progress file shows as it is
      {3, 0, "Start Game - Maps (C) <- 0 ->"},     {5, 9, "EXIT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "choice " << c.choice);
    // Every set starts at 9 and then only the chosen one gets the case's level, so a level read
    // from the wrong set shows up as a wrong text. EXIT has no level to show.
    for (int32_t set = 1; set <= level_sets; ++set) selected_level(set) = 9;
    if (c.choice <= level_sets) selected_level(c.choice) = c.level;
    menu_choice = c.choice;
    random_seed(11);
    draw_main_menu();
    const frame f = capture();
    const menu_colors colors = colors_after_seed(11, true);
    // Opposite corners of the 60 x 8 title, placed at (300, 0).
    EXPECT_EQ(f.at(300, 0), rgb(10, 120, 10));
    EXPECT_EQ(f.at(359, 7), rgb(10, 120, 10));
    EXPECT_TRUE(shows_text(f, 10, 10, "[ Select game and press 'ENTER' key ]", color_rgb(255, 255, 0), 1));
    for (int32_t line = 1; line <= 5; ++line) {
      const int32_t y = 35 + 25 * (line - 1);
      if (line == c.choice) EXPECT_TRUE(shows_text(f, 50, y, c.selected, colors.flash, 1, color_white)) << line;
      else EXPECT_TRUE(shows_text(f, 50, y, plain[line], color_white, 1)) << line;
    }
    EXPECT_TRUE(shows_text(f, 850, 0, "v0.5 Linux 32", colors.version, 1, color_white));
  }
}

TEST_F(menu_screens, version_channels_stay_at_200_or_above) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const menu_colors c = colors_after_seed(seed, true);
    // The game's colour value holds red in the lowest byte, then green, then blue, so the shifts
    // visit all three channels.
    for (int32_t shift : {0, 8, 16}) ASSERT_GE((c.version >> shift) & 0xff, 200) << seed;
  }
  // The frame uses the same draws: a bright text where the version stands.
  random_seed(5);
  draw_main_menu();
  const frame f = capture();
  EXPECT_TRUE(shows_text(f, 850, 0, "v0.5 Linux 32", colors_after_seed(5, true).version, 1));
}

TEST_F(menu_screens, pause_menu_shows_three_lines_on_black) {
  // Loaded so that a title or cave drawn behind the pause menu would be visible to the black-pixel
  // checks below.
  load_solid(dir_, img_title, 60, 8, rgb(10, 120, 10));
  load_solid(dir_, img_empty, 25, 25, rgb(40, 40, 40));
  const std::string lines[] = {"", "RESTART LEVEL", "GO TO MENU", "RETURN TO GAME"};
  for (int32_t choice = 1; choice <= 3; ++choice) {
    pause_choice = choice;
    random_seed(21);
    draw_pause_menu();
    const frame f = capture();
    const int32_t flash = colors_after_seed(21, true).flash;
    EXPECT_EQ(f.at(300, 0), 0u);  // no title, no cave
    EXPECT_EQ(f.at(500, 300), 0u);
    // Covers the place where the main menu writes its version text.
    EXPECT_EQ(count_if(f, {800, 0, 1024, 30}, [](std::uint32_t p) { return p != 0; }), 0);
    EXPECT_TRUE(shows_text(f, 25, 10, "[ Select OPTION and press 'ENTER' key ]", color_rgb(252, 255, 0), 1));
    for (int32_t line = 1; line <= 3; ++line) {
      const int32_t y = 35 + 25 * (line - 1);
      if (line == choice) EXPECT_TRUE(shows_text(f, 50, y, lines[line], flash, 1, color_white)) << line;
      else EXPECT_TRUE(shows_text(f, 50, y, lines[line], color_white, 1)) << line;
    }
    EXPECT_EQ(count_if(f, {50, 110, 400, 160}, [](std::uint32_t p) { return p != 0; }), 0);
  }
}

}  // namespace
}  // namespace screen_test
