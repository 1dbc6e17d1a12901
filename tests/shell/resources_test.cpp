// Screen set-up in both modes and the loading of every image, sound and the tune.
#include <gtest/gtest.h>

#include "cave/cave_data.h"
#include "platform/desktop.h"
#include "platform/desktop_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "platform/window_seam.h"
#include "presentation/present_data.h"
#include "shell/resources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"

namespace {
// SetUp copies this into g_title, because the fixture does not run program_tables_start_values;
// the tests then find it again in the window title and in the screen_open log line.
const char* const title = "Velmora [ Remake ] v0.5 Linux 32";

// Starts each test from a reset desktop and an empty log, so exact comparisons of log lines see
// just what that test caused. Tests pick the mode through full_screen before they call
// screen_setup, which reads it.
class ScreenSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    g_title = title;
    // A value that no test expects: window mode must come out as 0, so a screen_setup that left
    // the offset alone would fail there.
    g_screen_yoff = -7;
    seam_desktop_reset();
    seam_log_clear();
  }
  void TearDown() override {
    sprite_free_all();
    screen_end();
    window_close_all();
    seam_desktop_reset();
    // full_screen is a global that tests set to 0; putting back its start value of 1 keeps the
    // choice from leaking into the next test.
    full_screen = 1;
  }
};

// Both steps run before the checks, so the state described is what the player has once loading is
// done, with the pointer still visible.
TEST_F(ScreenSetup, WindowModeOpensTheGameWindowAtTheTopLeft) {
  full_screen = 0;
  screen_setup();
  resources_load();
  EXPECT_EQ(g_screen_yoff, 0);
  seam_screen_info info = seam_screen_describe();
  ASSERT_TRUE(info.open);
  EXPECT_FALSE(info.full);
  EXPECT_EQ(info.x, 0);
  EXPECT_EQ(info.y, 0);
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 600);
  EXPECT_EQ(info.title, title);
  EXPECT_TRUE(info.pointer_visible);
  // The toolkit's own window is never on the desktop: the screen stands in.
  EXPECT_FALSE(seam_window_shown(0));
  EXPECT_EQ(seam_log_matching("screen_open_windowed"), std::vector<std::string>{"screen_open_windowed 0 0 1024 600"});
  // The match is exact, so the pointer is released once over set-up and loading together. The
  // full-screen test expects no such line.
  EXPECT_EQ(seam_log_matching("mouse_release"), std::vector<std::string>{"mouse_release 1"});
}

// The offset splits the height left over by the 600-row play area: on the 768-row screen opened
// here, (768 - 600) / 2 = 84.
TEST_F(ScreenSetup, FullScreenCentresThePlayAreaOnTheSwitchedHeight) {
  full_screen = 1;
  ASSERT_NE(window_open(0, 10, 10, 505, 105, "Setup"), 0);
  // Without this wait the launcher would not count as shown, and the later check that it has left
  // the desktop would prove nothing.
  window_event_wait(0);  // the launcher comes on the desktop
  ASSERT_TRUE(seam_window_shown(0));
  screen_setup();
  // The launcher stays open but off the desktop.
  EXPECT_FALSE(seam_window_shown(0));
  // The space at the end of the pattern keeps screen_open_windowed lines out of the match.
  EXPECT_EQ(seam_log_matching("screen_open "),
            std::vector<std::string>{std::string("screen_open 1024 768 32 ") + title + " 1"});
  seam_screen_info info = seam_screen_describe();
  EXPECT_TRUE(info.full);
  EXPECT_FALSE(info.pointer_visible);
  EXPECT_EQ(g_screen_yoff, 84);
  resources_load();
  EXPECT_TRUE(seam_log_matching("mouse_release").empty());
  EXPECT_FALSE(seam_screen_describe().pointer_visible);
}

// The offset is (height - 600) / 2 rounded toward zero. For 1081 that is 481 / 2 = 240; for 599 it
// is -1 / 2 = 0, where rounding down, as a right shift does, would give -1. Screens lower than the
// play area give a negative offset, down to -300 for height 0.
TEST_F(ScreenSetup, OffsetTruncatesTowardZero) {
  struct {
    int32_t height, yoff;
  } cases[] = {{768, 84}, {1080, 240}, {1081, 240}, {599, 0}, {598, -1}, {0, -300}};
  full_screen = 1;
  for (const auto& c : cases) {
    seam_desktop_set(1024, c.height);
    screen_setup();
    EXPECT_EQ(g_screen_yoff, c.yoff) << c.height;
  }
}

struct file_case {
  // The sprite number that sprite_load gets and that drawing uses later; the numbers have gaps and
  // do not rise steadily through the table.
  int32_t number;
  const char* path;
};

// Every image in the order it is loaded.
const std::vector<file_case> images = {
    {0, "img/00b.png"},
    {1, "img/01b.png"},
    {2, "img/02b.png"},
    {4, "img/04b.png"},
    {5, "img/05b.png"},
    {20, "img/cris.png"},
    {30, "img/fire1.png"},
    {31, "img/fire2.png"},
    {32, "img/fire3.png"},
    {70, "img/kvz/z1.png"},
    {71, "img/kvz/z2.png"},
    {72, "img/kvz/z3.png"},
    {73, "img/kvz/z4.png"},
    {74, "img/kvz/z5.png"},
    {75, "img/kvz/z6.png"},
    {80, "img/kvz/x1.png"},
    {81, "img/kvz/x2.png"},
    {82, "img/kvz/x3.png"},
    {83, "img/kvz/x4.png"},
    {90, "img/kvz/m1.png"},
    {91, "img/kvz/m2.png"},
    {92, "img/kvz/m3.png"},
    {93, "img/kvz/m4.png"},
    {110, "img/kvz/r1.png"},
    {111, "img/kvz/r2.png"},
    {112, "img/kvz/r3.png"},
    {113, "img/kvz/r4.png"},
    {114, "img/kvz/ex1.png"},
    {115, "img/kvz/ex2.png"},
    {100, "img/_0.png"},
    {101, "img/_1.png"},
    {102, "img/_2.png"},
    {105, "img/clock.png"},
    {201, "img/kvz/wobrin1.png"},
    {202, "img/kvz/wobrin2.png"},
    {203, "img/kvz/wobrin3.png"},
    {204, "img/kvz/wobrin4.png"},
    {205, "img/kvz/wobrin5.png"},
    {206, "img/kvz/wobrin6.png"},
    {207, "img/kvz/wobrin7.png"},
    {208, "img/kvz/wobrin8.png"},
    {209, "img/kvz/wobrin9.png"},
    {210, "img/kvz/wobrin10.png"},
    {211, "img/kvz/wobrin10_5.png"},
    {212, "img/kvz/wobrin11.png"},
    {213, "img/kvz/wobrin12.png"},
    {214, "img/kvz/wobrin13.png"},
    {215, "img/kvz/wobrin14.png"},
    {216, "img/kvz/wobrin15.png"},
    {217, "img/kvz/wobrin16.png"},
    {218, "img/kvz/wobrin17.png"},
    {219, "img/kvz/wobrin18.png"},
    {220, "img/kvz/wobrin19.png"},
    {221, "img/kvz/wobrin20.png"},
    {666, "img/kvz/troll.png"},
    {1000, "img/kvz/b0.png"},
    {1001, "img/kvz/b1.png"},
    {1002, "img/kvz/b2.png"},
    {1003, "img/kvz/b3.png"},
    {1004, "img/kvz/b4.png"},
    {1005, "img/kvz/b6.png"},
    {1006, "img/kvz/b7.png"},
    {1007, "img/kvz/b8.png"},
    {1008, "img/kvz/b9.png"},
    {1009, "img/kvz/b5.png"},
    {1010, "img/kvz/b10.png"},
    {3000, "img/kvz/a1.png"},
    {3001, "img/kvz/a2.png"},
    {3002, "img/kvz/a3.png"},
    {3003, "img/kvz/a4.png"},
    {3004, "img/kvz/a5.png"},
    {3005, "img/kvz/a6.png"},
    {777, "img/qx3.png"},
};

// A colour of its own for each file, never black.
std::uint32_t file_colour(std::size_t i) {
  // Red is i + 1, green is i * 3 and blue is fixed at 0x40, so entry 5 gets 0x060f40. Green fits
  // its byte up to i = 85; the table ends at 72, but a list grown past 86 entries would spill
  // green into red.
  return (static_cast<std::uint32_t>(i + 1) << 16) | (static_cast<std::uint32_t>(i * 3) << 8) | 0x40u;
}

// Checks loading twice: the log shows that the right calls were made in the right order, and
// drawing each sprite shows that its number really holds the picture from its file. Only images
// are written to disk, so for sounds and the tune just the load calls are checked.
TEST_F(ScreenSetup, ResourcesLoadEveryFileUnderItsNumber) {
  temp_dir dir;
  std::filesystem::create_directories("img/kvz");
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (std::string(images[i].path) == "img/kvz/troll.png") continue;  // missing: no troll face
    ASSERT_TRUE(test_png_fill(images[i].path, 2, 2, 0xff000000u | file_colour(i), test_png_kind::rgb));
  }
  full_screen = 0;
  screen_setup();
  resources_load();

  std::vector<std::string> expected;
  for (const auto& image : images) expected.push_back("sprite_load " + std::to_string(image.number) + " " + image.path);
  // Whole vectors are compared, so a changed order, a missing file or an extra load fails. The
  // absent troll image must still be asked for.
  EXPECT_EQ(seam_log_matching("sprite_load"), expected);
  EXPECT_EQ(seam_log_matching("sound_load"),
            (std::vector<std::string>{
                "sound_load 1 sound/stone.ogg", "sound_load 2 sound/fire.ogg", "sound_load 3 sound/almaz.ogg",
                "sound_load 4 sound/dirt.ogg", "sound_load 5 sound/stone_left.ogg", "sound_load 6 sound/almaz2.ogg",
                "sound_load 7 sound/step1.ogg", "sound_load 8 sound/step2.ogg", "sound_load 9 sound/magic.ogg",
                "sound_load 10 sound/door.ogg", "sound_load 11 sound/life2.ogg", "sound_load 13 sound/wobrin.ogg",
                "sound_load 20 sound/slime.ogg"}));
  EXPECT_EQ(seam_log_matching("music_load"), std::vector<std::string>{"music_load 1 music/zuml1.mod"});

  for (std::size_t i = 0; i < images.size(); ++i) {
    // Clearing to black first keeps the previous sprite's colour from standing in for one that
    // draws nothing.
    screen_clear(0);
    sprite_draw_alpha(images[i].number, 0, 0, 255);
    // Number 666 had no file written, so drawing it must leave the cleared black; file_colour is
    // never black, which keeps the two outcomes apart.
    std::uint32_t want = images[i].number == 666 ? 0u : file_colour(i);
    EXPECT_EQ(seam_screen_pixel(1, 1, true), want) << images[i].path;
  }
}
}  // namespace
