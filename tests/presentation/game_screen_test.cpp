// The game screen: shade grid, time bar, tiles, texts, death states, float-text layering.
#include <climits>

#include "platform/random.h"
#include "platform/text.h"
#include "presentation/images.h"
#include "presentation/screen_parts.h"
#include "presentation/screens.h"
#include "tests/presentation/screen_test_support.h"

namespace screen_test {
namespace {

struct window_case {
  int32_t px, py;          // player
  int32_t x0, x1, y0, y1;  // lit window, inclusive
};
// The lit window measures 19 by 13 cells, 9 to each side of the player and 6 above and below. Near
// an edge it is shifted whole, not cut: x 5 would give -4..14 and becomes 1..19. Taking 9 from
// INT_MIN before limiting the position would overflow.
const window_case window_cases[] = {
    {5, 20, 1, 19, 10, 22},   // pushed right and up, over the ring
    {20, 11, 11, 29, 5, 17},  // free, touches no ring cell
    {10, 7, 1, 19, 1, 13},
    {31, 16, 22, 40, 10, 22},
    {INT_MIN, INT_MIN, 1, 19, 1, 13},  // positions from a damaged level file
    {INT_MAX, INT_MAX, 22, 40, 10, 22},
    {-3, 500, 1, 19, 10, 22},
};

// The lit test comes first because the window wins over the ring: with the player at (5, 20), cell
// (1, 15) is lit although it lies on the border.
int32_t expected_shade(const window_case& c, int32_t x, int32_t y) {
  if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) return img_shade_lit;
  if (x == 1 || x == 40 || y == 1 || y == 22) return img_shade_border;
  return img_shade_dark;
}

TEST(shade_grid, window_ring_and_dark_for_each_player_position) {
  for (const auto& c : window_cases) {
    for (auto& column : g_shade)
      for (auto& cell : column) cell = -7;  // stale values must all be replaced
    player_x = c.px;
    player_y = c.py;
    draw_shade_build();
    for (int32_t x = 0; x <= 40; ++x)
      for (int32_t y = 0; y <= 22; ++y) {
        // Column 0 and row 0 are not part of the drawn cave, so the build must leave the marker
        // there. Everywhere else a remaining -7 means a cell was missed.
        const int32_t want = (x == 0 || y == 0) ? -7 : expected_shade(c, x, y);
        ASSERT_EQ(g_shade[x][y], want) << "player (" << c.px << ", " << c.py << ") cell (" << x << ", " << y << ")";
      }
  }
}

// Counts the points in the time-left colour from the start of the bar and checks that all after
// them are spent, so a second run of the first colour is reported too.
int32_t left_points(int32_t total, int32_t left) {
  time_total = total;
  time_left = left;
  // Points are numbered from 1, so the array has one extra entry and index 0 is not read.
  int32_t colors[time_bar_points + 1];
  draw_time_bar_colors(colors);
  int32_t n = 0;
  while (n < time_bar_points && colors[n + 1] == color_time_left) ++n;
  for (int32_t i = n + 1; i <= time_bar_points; ++i)
    EXPECT_EQ(colors[i], color_time_spent) << total << "/" << left << " point " << i;
  return n;
}

TEST(time_bar, single_precision_sums_decide_each_point) {
  struct bar_case {
    int32_t total, left, red;
  };
  // Point i is red while i - 1 summed steps of total / 515 stay below the time left. For 100/1 a
  // step is about 0.194: five steps give 0.97, six give 1.17, so 6 points are red. For 200/40
  // exact arithmetic would reach 40 after 103 steps and give 103 points; the single-precision sum
  // falls just short and gives 104.
  const bar_case cases[] = {
      {100, 100, 515}, {1, 1, 515},    {999, 999, 515},                 // full: 514 steps stay below the total
      {100, 50, 258},  {200, 40, 104},                                  // 103 sums reach only 39.99996
      {100, 0, 0},     {0, 0, 0},      {-50, -50, 0},   {-50, -80, 0},  // no time: all spent
      {100, 1, 6},     {100, 99, 510},
  };
  for (const auto& c : cases) EXPECT_EQ(left_points(c.total, c.left), c.red) << c.total << "/" << c.left;
}

constexpr std::uint32_t lit_rgb = rgb(250, 250, 0);
constexpr std::uint32_t dark_rgb = rgb(0, 0, 90);
constexpr std::uint32_t border_rgb = rgb(90, 0, 90);
constexpr std::uint32_t troll_rgb = rgb(255, 0, 255);
constexpr std::uint32_t bar_left_rgb = rgb(255, 56, 34);
constexpr std::uint32_t bar_spent_rgb = rgb(92, 192, 248);

class game_screen : public screen_fixture {};

// A cell's code picks an animation row, and that row's current image is drawn. Code 11 shows the
// empty tile, while -1, 34, 1000 and INT_MIN have no row and must be rejected before they index
// the table.
TEST_F(game_screen, tiles_follow_their_animation_rows_and_unknown_codes_draw_nothing) {
  struct tile {
    int32_t x, y, code;
    std::uint32_t color;  // 0: nothing drawn
  };
  // Row 1 lies partly under the caption's box, so the cases sit lower.
  const tile tiles[] = {
      {1, 3, cell_dirt, rgb(120, 80, 40)},
      {2, 3, cell_stone, rgb(128, 128, 128)},
      {3, 3, cell_diamond, rgb(0, 200, 250)},
      {4, 3, cell_player, rgb(250, 200, 200)},
      {5, 3, cell_creature_z, rgb(0, 120, 0)},
      {6, 3, cell_slime, rgb(60, 200, 60)},
      {7, 3, cell_exit, rgb(200, 200, 0)},
      {8, 3, cell_blast_diamond, rgb(255, 100, 0)},
      {9, 3, anim_row_game_over, rgb(0, 255, 1)},
      {10, 3, 11, rgb(40, 40, 40)},
      {11, 3, -1, 0},
      {12, 3, 34, 0},
      {13, 3, 1000, 0},
      {14, 3, INT_MIN, 0},
      {20, 11, cell_crystal, rgb(100, 0, 200)},
      {40, 22, cell_steel_wall, rgb(200, 200, 220)},
      {39, 22, cell_empty, rgb(40, 40, 40)},
      {1, 1, cell_empty, rgb(40, 40, 40)},
  };
  const std::pair<int32_t, std::uint32_t> images[] = {{img_empty, rgb(40, 40, 40)},
                                                      {img_dirt, rgb(120, 80, 40)},
                                                      {img_stone, rgb(128, 128, 128)},
                                                      {img_diamond, rgb(0, 200, 250)},
                                                      {img_player_walk_right, rgb(250, 200, 200)},
                                                      {img_creature_z, rgb(0, 120, 0)},
                                                      {img_slime, rgb(60, 200, 60)},
                                                      {img_exit, rgb(200, 200, 0)},
                                                      {img_fire, rgb(255, 100, 0)},
                                                      {img_game_over, rgb(0, 255, 1)},
                                                      {img_crystal, rgb(100, 0, 200)},
                                                      {img_steel_wall, rgb(200, 200, 220)},
                                                      {img_clock, rgb(255, 128, 0)}};
  for (const auto& [n, color] : images) load_solid(dir_, n, 25, 25, color);
  // The whole cave is filled first, so only the listed cells and the outer ring differ from the
  // empty tile.
  for (auto& column : g_cave)
    for (auto& cell : column) cell = cell_empty;
  // The outer ring is never drawn.
  for (int32_t y = 0; y < cave_rows; ++y) g_cave[0][y] = g_cave[41][y] = cell_dirt;
  for (int32_t x = 0; x < cave_columns; ++x) g_cave[x][0] = g_cave[x][23] = cell_dirt;
  for (const auto& t : tiles) g_cave[t.x][t.y] = t.code;

  draw_game_screen();
  const frame f = capture();
  for (const auto& t : tiles) {
    // Cell (x, y) covers 25 by 25 pixels from ((x - 1) * 25, (y - 1) * 25), so cell (3, 3) covers
    // 50..74 both ways. Two opposite corners are read; in row 1 only the lower right, since the
    // caption covers the other.
    const int32_t left = (t.x - 1) * 25, top = (t.y - 1) * 25;
    if (t.y > 1) { EXPECT_EQ(f.at(left, top), t.color) << "cell " << t.x << "," << t.y; }
    EXPECT_EQ(f.at(left + 24, top + 24), t.color) << "cell " << t.x << "," << t.y;
  }
  // Column 41 would begin at pixel 1000. It holds dirt, so drawing it by mistake would leave a
  // colour here.
  for (int32_t y = 31; y < 550; y += 7) EXPECT_EQ(f.at(1000, y), 0u) << y;  // column 41
  EXPECT_EQ(f.at(600, 590), 0u);                                            // row 23
  // Status images: the icons show their rows' current images.
  EXPECT_EQ(f.at(1001, 1), rgb(255, 128, 0));
  EXPECT_EQ(f.at(76, 551), rgb(0, 200, 250));
  EXPECT_EQ(f.at(1, 551), rgb(250, 200, 200));
}

TEST_F(game_screen, diamond_and_player_stand_on_the_floor_in_the_cave_but_not_as_icons) {
  // Images whose outer ring is transparent, like the diamond's and the player's.
  const std::uint32_t floor = rgb(40, 30, 20), diamond = rgb(0, 200, 250), player = rgb(250, 200, 200),
                      stone = rgb(128, 128, 128);
  const auto ringed = [this](int32_t n, std::uint32_t color) {
    // Zero is a fully transparent pixel. Only the 15 by 15 middle is made opaque, so the outer 5
    // pixels show whatever was drawn underneath.
    std::vector<std::uint32_t> px(25 * 25, 0);
    for (int32_t y = 5; y < 20; ++y)
      for (int32_t x = 5; x < 20; ++x) px[static_cast<std::size_t>(y * 25 + x)] = 0xff000000u | color;
    const std::string path = (dir_.path() / ("ring" + std::to_string(n) + ".png")).string();
    ASSERT_TRUE(test_png_write(path, 25, 25, px));
    ASSERT_EQ(sprite_load(n, path, sprite_flag_alpha), 1);
  };
  load_solid(dir_, img_empty, 25, 25, floor);
  ringed(img_diamond, diamond);
  ringed(img_player_walk_right, player);
  ringed(img_stone, stone);
  g_cave[3][3] = cell_diamond;
  g_cave[4][3] = cell_player;
  g_cave[5][3] = cell_stone;  // any other thing is drawn as it is
  draw_game_screen();
  const frame f = capture();
  // The first probe, 1 pixel in, falls on the transparent ring and the second, 12 pixels in, on
  // the opaque middle. Floor colour in the ring means the empty tile was drawn first; black means
  // the image stands alone, as for the stone and both icons.
  const struct {
    int32_t x, y;
    std::uint32_t ring, middle;
  } cases[] = {
      {50, 50, floor, diamond}, {75, 50, floor, player}, {100, 50, 0, stone},  // cells (3..5, 3)
      {75, 550, 0, diamond},    {0, 550, 0, player},                           // status icons
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.at(c.x + 1, c.y + 1), c.ring) << c.x << "," << c.y;
    EXPECT_EQ(f.at(c.x + 12, c.y + 12), c.middle) << c.x << "," << c.y;
  }
}

TEST_F(game_screen, shade_overlay_lights_the_window_around_the_player) {
  load_solid(dir_, img_shade_lit, 25, 25, lit_rgb);
  load_solid(dir_, img_shade_dark, 25, 25, dark_rgb);
  load_solid(dir_, img_shade_border, 25, 25, border_rgb);
  // One window lies over the ring and one is clear of it, so all three shade images are seen,
  // including lit cells that replace border cells. Drawing the screen also rebuilds the shade grid
  // from the player's position.
  for (const auto& c : {window_cases[0], window_cases[1]}) {
    player_x = c.px;
    player_y = c.py;
    draw_game_screen();
    const frame f = capture();
    for (int32_t x = 1; x <= 40; ++x)
      for (int32_t y = 1; y <= 22; ++y) {
        const int32_t image = expected_shade(c, x, y);
        const std::uint32_t want = image == img_shade_lit ? lit_rgb : image == img_shade_dark ? dark_rgb : border_rgb;
        // Bottom-right corner: clear of the caption and the float texts.
        ASSERT_EQ(f.at((x - 1) * 25 + 24, (y - 1) * 25 + 24), want)
            << "player (" << c.px << ", " << c.py << ") cell (" << x << ", " << y << ")";
      }
  }
}

// A 25 x 25 (or larger) image whose every pixel differs, so a blend that
// rounds otherwise shows; alpha < 0 varies per pixel.
void load_varied(const temp_dir& dir, int32_t n, int32_t size, std::uint32_t seed, int32_t alpha) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size);
  for (std::size_t i = 0; i < px.size(); ++i) {
    // Multiplying by an odd number keeps the low 24 bits different for different pixels, so no two
    // colours in an image are the same. The seed shifts the sequence, so images differ from each
    // other as well.
    const std::uint32_t v = static_cast<std::uint32_t>(i) * 2654435761u + seed * 40503u;
    const std::uint32_t a = alpha < 0 ? (v >> 5) & 0xff : static_cast<std::uint32_t>(alpha);
    px[i] = (a << 24) | (v & 0xffffff);
  }
  const std::string path = (dir.path() / ("v" + std::to_string(n) + ".png")).string();
  ASSERT_TRUE(test_png_write(path, size, size, px));
  ASSERT_EQ(sprite_load(n, path, sprite_flag_alpha), 1) << n;
}

// The cave drawn the long way: every tile (on the floor where it stands on
// it), then every shade over them.
frame tiles_then_shades() {
  // Start from a cleared frame, or pixels of the screen drawn before would show where neither a
  // tile nor a shade covers them.
  screen_flip();
  screen_clear(0);
  for (int32_t x = 1; x <= 40; ++x)
    for (int32_t y = 1; y <= 22; ++y) {
      const int32_t code = g_cave[x][y];
      // The diamond and the player stand on the floor.
      if (code == cell_diamond || code == cell_player)
        sprite_draw_alpha(anim_image(cell_empty), (x - 1) * 25, (y - 1) * 25, 255);
      // Codes without a row are skipped here, but their cells still get a shade in the second
      // pass.
      if (code >= 0 && code < anim_rows) sprite_draw_alpha(anim_image(code), (x - 1) * 25, (y - 1) * 25, 255);
    }
  // This has to be a separate pass. Shading each cell right after its tile would let the next
  // tile's overhang cover a shade already drawn.
  for (int32_t x = 1; x <= 40; ++x)
    for (int32_t y = 1; y <= 22; ++y) sprite_draw_alpha(g_shade[x][y], (x - 1) * 25, (y - 1) * 25, 255);
  return capture();
}

// Compares the game's drawing with the plain two-pass drawing pixel by pixel. The cave mixes
// opaque tiles, half-transparent tiles and cells without any tile, so each kind of cell is met
// under the shades.
TEST_F(game_screen, shaded_cells_are_exactly_tiles_then_shades) {
  // The lit shade is fully transparent, the dark one blends evenly, and the border shade loaded
  // further down changes its alpha from pixel to pixel.
  load_varied(dir_, img_shade_lit, 25, 1, 0);
  load_varied(dir_, img_shade_dark, 25, 2, 150);
  load_varied(dir_, img_empty, 25, 4, 255);
  load_varied(dir_, img_dirt, 25, 5, 255);
  load_varied(dir_, img_diamond, 25, 6, -1);  // a tile that lets the black through
  for (int32_t x = 1; x <= 40; ++x)
    for (int32_t y = 1; y <= 22; ++y)
      g_cave[x][y] = (x * 7 + y * 3) % 5 == 0 ? cell_diamond
                     : (x + y) % 3 == 0       ? cell_dirt
                     : x == 17                ? -4  // no row: shade alone
                                              : cell_empty;
  // This lights columns 3..21 and rows 3..15. The stone, the crystal and the tileless cell set up
  // below all lie inside that window.
  player_x = 12;
  player_y = 9;
  // Then images that reach past their cell: a stone and a crystal whose
  // corners meet over the cell after both, which shows no tile; and a shade.
  g_cave[16][8] = cell_stone;
  g_cave[17][7] = cell_crystal;
  // The pattern must give this cell no tile: 143 is not a multiple of 5, 25 is not a multiple of
  // 3, and x is 17. Changing the formula could put a tile here and hide the overlap.
  ASSERT_EQ(g_cave[17][8], -4);
  struct spill_case {
    int32_t size, shade_size;
  };
  // At size 31 the stone at (16, 8) reaches 6 pixels right and the crystal at (17, 7) 6 pixels
  // down, so they overlap in the upper left corner of cell (17, 8). The last case makes the border
  // shade overhang by 2 pixels instead.
  for (const auto& c : {spill_case{25, 25}, spill_case{31, 25}, spill_case{25, 27}}) {
    SCOPED_TRACE(testing::Message() << "tiles " << c.size << " shade " << c.shade_size);
    load_varied(dir_, img_stone, c.size, 7, 255);
    load_varied(dir_, img_crystal, c.size, 8, 255);
    load_varied(dir_, img_shade_border, c.shade_size, 3, -1);
    // The game screen has to be drawn first, because it builds the shade grid that
    // tiles_then_shades then reads.
    draw_game_screen();
    const frame game = capture();
    const frame apart = tiles_then_shades();
    // Row 1's left end lies under the caption.
    for (int32_t y = 0; y < 550; ++y)
      for (int32_t x = y < 25 ? 200 : 0; x < 1000; ++x) ASSERT_EQ(game.at(x, y), apart.at(x, y)) << x << "," << y;
  }
}

TEST_F(game_screen, time_bar_points_are_red_orange_for_time_left_then_light_blue) {
  struct bar_case {
    int32_t total, left, red;
  };
  for (const auto& c : {bar_case{100, 100, 515}, bar_case{100, 0, 0}, bar_case{0, 0, 0}, bar_case{100, 50, 258},
                        bar_case{200, 40, 104}}) {
    time_total = c.total;
    time_left = c.left;
    draw_game_screen();
    const frame f = capture();
    // Point i is one pixel high at y 30 + i and three wide, so the bar fills y 31..545 and x
    // 1011..1013. The four probes after the loop are the pixels just outside it.
    for (int32_t i = 1; i <= 515; ++i)
      for (int32_t x = 1011; x <= 1013; ++x)
        ASSERT_EQ(f.at(x, 30 + i), i <= c.red ? bar_left_rgb : bar_spent_rgb)
            << c.total << "/" << c.left << " point " << i << " x " << x;
    EXPECT_EQ(f.at(1010, 100), 0u);
    EXPECT_EQ(f.at(1014, 100), 0u);
    EXPECT_EQ(f.at(1012, 30), 0u);
    EXPECT_EQ(f.at(1012, 546), 0u);
  }
}

TEST_F(game_screen, status_texts_keep_their_blanks) {
  g_level = 7;
  lives = 3;
  diamond_value = 10;
  diamonds_needed = 12;
  diamonds_collected = 3;
  score = 230;
  next_bonus = 500;
  draw_game_screen();
  const frame f = capture();
  EXPECT_TRUE(shows_text(f, 0, 0, " Level: 7", color_white));
  EXPECT_TRUE(shows_text(f, 30, 560, "x3", color_white));
  // The diamonds needed come before those collected: 12 / 3 here. All values differ, so two
  // swapped numbers would not pass.
  EXPECT_TRUE(shows_text(f, 105, 560, "x10 = ( 12 / 3 )      SCORE: 230     Next BONUS: 500", color_white));
  EXPECT_TRUE(shows_text(f, 700, 560, " Key 'ESC' = PAUSE and MINI MENU", color_pause_hint));
}

// Repeats the three random draws behind a flashing prompt to learn its colour. They are separate
// statements because C++ does not fix the order in which arguments are evaluated. It holds only
// while drawing the screen takes no other random number before the prompt.
int32_t flash_after_seed(std::uint32_t seed) {
  random_seed(seed);
  const int32_t r = random_range(255, 0);
  const int32_t g = random_range(255, 0);
  const int32_t b = random_range(255, 0);
  return color_rgb(r, g, b);
}

TEST_F(game_screen, death_states_show_troll_game_over_and_prompts_by_lives) {
  load_solid(dir_, img_troll, 40, 40, troll_rgb);
  // Each frame of the animation gets its own blue value, 0 to 20, so a pixel tells which image was
  // drawn.
  for (int32_t n = img_game_over; n <= img_game_over + 20; ++n)
    load_solid(dir_, n, 40, 40, rgb(0, 255, static_cast<std::uint32_t>(n - img_game_over)));
  // Moves the row off its first image: blue 6 on the screen then shows that the row's current
  // image is used and not a fixed one.
  anim_image(anim_row_game_over) = img_game_over + 6;
  const std::string restart = "... Press 'R' to RESTART Level ...";
  const std::string game_over = "........... GAME OVER ............";
  const std::string to_menu = "....... Press 'R' to MENU ........";
  const std::string hint = " Key 'ESC' = PAUSE and MINI MENU";
  struct death_case {
    int32_t alive, troll, lives, bob;
    bool troll_face, animation, restart_prompt, game_over_texts, pause_hint;
  };
  // While the player is alive the troll flag and the number of lives change nothing. Once dead,
  // more than one life gives the restart prompt, with the face if the flag is set. On the last
  // life the flag brings the animation instead of the face, and the game-over texts appear either
  // way.
  const death_case cases[] = {
      {1, 1, 3, 0, false, false, false, false, true}, {1, 1, 1, 0, false, false, false, false, true},
      {0, 1, 3, 0, true, false, true, false, false},  {0, 1, 2, 5, true, false, true, false, false},
      {0, 0, 3, 0, false, false, true, false, false}, {0, 1, 1, 0, false, true, false, true, false},
      {0, 0, 1, 5, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alive " << c.alive << " troll " << c.troll << " lives " << c.lives << " bob "
                                    << c.bob);
    player_alive = c.alive;
    show_troll = c.troll;
    lives = c.lives;
    troll_bob = c.bob;
    // Seeded right before drawing, so the prompt's colour matches flash_after_seed(99).
    random_seed(99);
    draw_game_screen();
    const frame f = capture();
    // The bob lifts the face: 5 moves its top row from 150 to 145. The pixel one row above must
    // not be the face, and top + 39 is the last of its 40 rows.
    const int32_t top = 150 - c.bob;
    EXPECT_EQ(f.at(480, top) == troll_rgb, c.troll_face);
    EXPECT_NE(f.at(480, top - 1), troll_rgb);
    EXPECT_EQ(f.at(509, top + 39) == troll_rgb, c.troll_face);
    EXPECT_EQ(f.at(372, 102) == rgb(0, 255, 6), c.animation);
    EXPECT_EQ(f.at(370, 100) == rgb(0, 255, 6), c.animation);
    auto lit = [](std::uint32_t p) { return p != 0; };
    if (c.restart_prompt) { EXPECT_TRUE(shows_text(f, 400, 250, restart, flash_after_seed(99))); }
    if (c.game_over_texts) {
      EXPECT_TRUE(shows_text(f, 400, 90, game_over, color_game_over));
      EXPECT_TRUE(shows_text(f, 400, 250, to_menu, flash_after_seed(99)));
    }
    // Without prompts both text areas must stay black, which also rules out a prompt drawn in an
    // unexpected colour.
    if (!c.restart_prompt && !c.game_over_texts) {
      EXPECT_EQ(count_if(f, {400, 245, 800, 275}, lit), 0);
      EXPECT_EQ(count_if(f, {412, 85, 800, 99}, lit), 0);
    }
    if (c.pause_hint) {
      EXPECT_TRUE(shows_text(f, 700, 560, hint, color_pause_hint));
    } else {
      EXPECT_EQ(count_if(f, {700, 555, 1000, 600}, lit), 0);
    }
  }
}

// Fills one row of the float table along with its text, which is kept in a separate array under
// the same row number. Rows count from 1.
void add_float(int32_t row, int32_t x, int32_t y, const std::string& text, int32_t color) {
  float_active(row) = 1;
  float_x_px(row) = x;
  float_y_px(row) = y;
  float_speed(row) = 1;
  float_color(row) = color;
  g_float_string[row] = text;
}
void clear_floats() {
  for (int32_t i = 1; i <= float_rows; ++i) float_active(i) = 0;
}
// The fixed seed gives the flashing prompt the same colour in every frame, so two frames differ
// only by what the test changed.
frame game_frame(std::uint32_t seed = 5) {
  random_seed(seed);
  draw_game_screen();
  return capture();
}

// Only the exact colour counts, so a pixel blended with its background is not taken for text.
bool pure_green(std::uint32_t p) { return p == rgb(0, 255, 0); }
bool pure_black(std::uint32_t p) { return p == 0; }
constexpr int32_t green = color_rgb(0, 255, 0);

TEST_F(game_screen, float_texts_lie_over_the_caption_and_under_bar_and_death_texts) {
  time_total = 100;
  time_left = 50;
  const frame plain = game_frame();

  // Over the caption's filled box.
  add_float(1, 2, 2, "88888", green);
  frame f = game_frame();
  EXPECT_GT(count_if(f, {0, 2, 60, 14}, pure_green), 0);
  clear_floats();

  // Under the time bar.
  add_float(1, 1000, 200, "8888888", green);
  f = game_frame();
  // The float text starts at x 1000 and runs across the bar. The bar's three columns must match
  // the frame without it, while green on both sides proves that the text really crosses there.
  EXPECT_TRUE(regions_equal(f, plain, {1011, 190, 1014, 230}));
  EXPECT_GT(count_if(f, {1000, 190, 1011, 230}, pure_green), 0);
  EXPECT_GT(count_if(f, {1014, 190, 1024, 230}, pure_green), 0);
  clear_floats();

  // Under the death texts' black boxes, while still drawn elsewhere.
  player_alive = 0;
  // With three lives only the prompt at y 250 covers a float text; with one life the game-over
  // line at y 90 is there too and gets a text of its own.
  for (int32_t l : {3, 1}) {
    lives = l;
    clear_floats();
    const frame dead = game_frame();
    add_float(1, 404, 251, "+ 5", green);
    if (l == 1) add_float(2, 404, 91, "+ 5", green);
    // The whole screen must be unchanged, so no part of a covered text may stick out of its black
    // box. The text added at y 300 then shows that float texts are still drawn after death.
    EXPECT_TRUE(regions_equal(game_frame(), dead, {0, 0, screen_w, screen_h})) << "lives " << l;
    add_float(3, 404, 300, "+ 5", green);
    EXPECT_GT(count_if(game_frame(), {400, 295, 450, 320}, pure_green), 0) << "lives " << l;
  }
}

TEST_F(game_screen, float_texts_have_a_black_outline_and_higher_rows_on_top) {
  // Grey tiles are needed because the bare background is black itself, and the outline could not
  // be told from it.
  load_solid(dir_, img_dirt, 25, 25, rgb(128, 128, 128));
  for (int32_t x = 8; x <= 12; ++x) g_cave[x][13] = cell_dirt;  // tiles at x 175..299, y 300..324
  add_float(1, 200, 304, "WWW", color_rgb(255, 0, 0));
  add_float(2, 200, 304, "WWW", green);
  const frame f = game_frame();
  const rect r{190, 300, 290, 325};
  EXPECT_GT(count_if(f, r, pure_green), 0);
  EXPECT_GT(count_if(f, r, pure_black), 0);  // the outline over the grey tiles
  // Both texts share one place, so the green of row 2 must hide the red of row 1. Grey and black
  // have equal red and green, so only a red pixel showing through breaks this; the 2 allows for
  // rounding in blends.
  for (int32_t y = r.y0; y < r.y1; ++y)
    for (int32_t x = r.x0; x < r.x1; ++x) ASSERT_LE(red_of(f.at(x, y)), green_of(f.at(x, y)) + 2) << x << "," << y;
}

// Float texts are drawn with the text background left unpainted: between
// two letters (clear of their outlines) the tile under the text shows.
TEST_F(game_screen, float_texts_leave_the_tile_between_their_letters) {
  load_solid(dir_, img_dirt, 25, 25, rgb(128, 128, 128));
  for (int32_t x = 8; x <= 12; ++x) g_cave[x][13] = cell_dirt;  // tiles at x 175..299, y 300..324
  // Taken before the text is added, as the reference for the gap.
  const frame tiles = game_frame();
  add_float(1, 200, 304, "W            W", green);
  const frame f = game_frame();
  const rect gap{222, 307, 242, 314};  // inside the text's box, between the letters
  EXPECT_GT(count_if(f, {190, 300, 290, 325}, pure_green), 0);
  EXPECT_TRUE(regions_equal(f, tiles, gap));
  // Also checks the tile's own grey, since two frames that were both black in the gap would be
  // equal as well.
  EXPECT_EQ(f.at(220, 310), rgb(128, 128, 128));
}

}  // namespace
}  // namespace screen_test
