// The "Setup" launcher: where it opens, what it creates, and what each of
// its events does, driven through the seam's event queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cave/cave_data.h"
#include "platform/desktop.h"
#include "platform/desktop_seam.h"
#include "platform/seam.h"
#include "platform/window.h"
#include "platform/window_seam.h"
#include "shell/control.h"
#include "shell/launcher.h"
#include "shell/program.h"
#include "shell/program_main.h"
#include "tests/support/temp_dir.h"

namespace {
// A 2 x 1 red PNG with alpha.
const std::string tiny_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x84\x01\x11\xf7\x03\xfd\xe3\xc5\xf5\xef\x00\x00\x00\x00\x49\x45\x4e"
    "\x44\xae\x42\x60\x82",
    71);

// The whole text expected in site.url, compared byte for byte, with the Modified line fixed and a
// newline at the end.
std::string shortcut_for(const std::string& url) {
  return "[InternetShortcut]\nURL=" + url + "\nModified=B0CAAE594F5DCE01FC\n";
}

// Every test starts from reset, and tests with several parts call it again between them. It does
// not empty dir_, so files written by one part are still there in the next. TearDown also unsets
// the partner variable, which would otherwise outlive the test in the process environment.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    window_close_all();
    image_free_all();
    seam_window_open_fails(false);
    unsetenv("VELMORA_PARTNER_URL");
  }
  static void reset() {
    window_close_all();
    image_free_all();
    seam_window_open_fails(false);
    seam_desktop_set(1920, 1080);
    unsetenv("VELMORA_PARTNER_URL");
    // The log is cleared after the start values are set, so it holds only what the test itself
    // causes.
    program_tables_start_values();
    seam_log_clear();
  }
  // Opens the launcher and runs its loop on the given clicks; once they are
  // used up the seam reports the close button.
  static void run(std::initializer_list<int32_t> clicks) {
    ASSERT_TRUE(launcher_open());
    for (int32_t gadget : clicks) seam_window_push_event(event_gadget_action, gadget);
    // Returns at a start button or at the close button: run({3, 3, 2}) ends on button 2, run({8,
    // 8}) on the reported close.
    launcher_event_loop();
  }
  static bool ended() { return g_game_state == game_state::ended; }
  temp_dir dir_;
};
}  // namespace

TEST_F(Launcher, OpensNearTheDesktopCentreWithItsSixGadgets) {
  // The position is half the desktop size less 250 and 50, halves rounded down: 1366 / 2 - 250 =
  // 433, while 1365 gives 682 - 250 = 432. With no desktop size the results go negative and are
  // used as they are.
  struct {
    int32_t width, height;
    const char* opened;
  } cases[] = {
      {1920, 1080, "window_open 0 710 490 505 105 Setup"},
      {1366, 768, "window_open 0 433 334 505 105 Setup"},
      {1365, 768, "window_open 0 432 334 505 105 Setup"},
      {0, 0, "window_open 0 -250 -50 505 105 Setup"},  // no desktop
  };
  for (const auto& c : cases) {
    seam_desktop_set(c.width, c.height);
    seam_log_clear();
    launcher_run();
    EXPECT_EQ(seam_log_matching("window_open"), std::vector<std::string>{c.opened});
  }
  reset();
  launcher_run();
  std::vector<std::string> expected = {
      "window_open 0 710 490 505 105 Setup",
      "image_load 999 img/tessil.png",
      "gadget_button 1 0 0 120 20 Start - Full Scrn",
      "gadget_button 2 0 25 120 20 Start - Win Scrn",
      "gadget_button 3 0 75 120 20 Clear Progress",
      "gadget_checkbox 6 0 50 120 20 Show Troll Face",
      "gadget_set_state 6 0",
      "gadget_text 7 125 0 370 20 6 Recommended YouTube channel from a Partner:",
      "gadget_image_button 8 125 20 370 75 none",  // no img/tessil.png here
      "window_event_wait_blocking idle",
  };
  // The complete log is compared, so the order of the calls counts and an extra call fails the
  // test.
  EXPECT_EQ(seam_log(), expected);

  reset();
  dir_.write("img/tessil.png", tiny_png);
  ASSERT_TRUE(launcher_open());
  EXPECT_EQ(seam_log_matching("gadget_image_button"),
            std::vector<std::string>{"gadget_image_button 8 125 20 370 75 image"});
}

TEST_F(Launcher, StartButtonsChooseTheModeAndTakeTheTrollFaceFromTheBox) {
  // ticks lists the states given to the box in turn, so {1, 0} ends unticked. As show_troll starts
  // at 1, the rows without ticks show that an unticked box really sets it to 0.
  struct {
    std::vector<int32_t> ticks;
    int32_t button, full, troll;
  } cases[] = {
      {{}, 1, 1, 0}, {{}, 2, 0, 0}, {{1}, 1, 1, 1}, {{1}, 2, 0, 1}, {{1, 0}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    reset();
    ASSERT_TRUE(launcher_open());
    // Each toggle queues an event for the box, which the loop passes over.
    for (int32_t tick : c.ticks) seam_gadget_set_state(6, tick);
    seam_window_push_event(event_gadget_action, c.button);
    seam_window_push_event(event_gadget_action, 1);  // left for later, not taken
    launcher_event_loop();
    EXPECT_EQ(full_screen, c.full) << c.button;
    EXPECT_EQ(show_troll, c.troll) << c.button;
    EXPECT_FALSE(ended());
    EXPECT_EQ(g_event, event_gadget_action);
    // In the rows for button 2 this would read 1 if the loop had gone on to the second event.
    EXPECT_EQ(g_event_gadget, c.button);
    EXPECT_TRUE(seam_log_matching("message_box").empty());
  }
}

TEST_F(Launcher, WithoutAWindowTheStartValuesStand) {
  seam_window_open_fails(true);
  launcher_run();
  EXPECT_EQ(full_screen, 1);
  // An opened window with its box left unticked would have made this 0.
  EXPECT_EQ(show_troll, 1);
  EXPECT_FALSE(ended());
  EXPECT_TRUE(seam_log_matching("gadget_").empty());
  EXPECT_TRUE(seam_log_matching("window_event_wait").empty());
}

TEST_F(Launcher, TheCloseButtonEndsTheProgram) {
  ASSERT_TRUE(launcher_open());
  seam_window_push_event(event_close_window, 0);
  seam_window_push_event(event_gadget_action, 1);
  launcher_event_loop();
  EXPECT_TRUE(ended());
  EXPECT_EQ(g_event, event_close_window);
  EXPECT_EQ(full_screen, 1);
  // The idle line is logged when the loop waits on an empty queue; its absence shows that the
  // queued close event ended the loop.
  EXPECT_TRUE(seam_log_matching("window_event_wait_blocking idle").empty());
  // Events other than a gadget action or the close button are passed over.
  reset();
  ASSERT_TRUE(launcher_open());
  // Carries the number of a start button, so a loop that looked only at the gadget would start in
  // a window.
  seam_window_push_event(7, 2);
  seam_window_push_event(event_gadget_action, 1);
  launcher_event_loop();
  EXPECT_FALSE(ended());
  EXPECT_EQ(g_event_gadget, 1);
}

TEST_F(Launcher, ClearProgressRewritesTheFileAndSaysSo) {
  dir_.write("data/progress.px", "9\n4\n2\n16\n");
  // Clearing leaves the launcher open: both clicks on 3 show their box before button 2 starts the
  // game.
  run({3, 3, 2});
  EXPECT_EQ(dir_.read("data/progress.px"), "1\n1\n1\n1\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data/progress.px.tmp"));
  EXPECT_EQ(seam_log_matching("message_box"),
            (std::vector<std::string>{"message_box Good|Progress Cleared", "message_box Good|Progress Cleared"}));
  EXPECT_FALSE(ended());
  EXPECT_EQ(full_screen, 0);
}

TEST_F(Launcher, ClearProgressThatCannotWriteShowsNoBoxAndKeepsTheOldFile) {
  // No data folder: nothing is created.
  run({3, 1});
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data"));
  EXPECT_TRUE(seam_log_matching("message_box").empty());
  EXPECT_FALSE(ended());

  // The temporary file's place is taken: the old progress stays.
  reset();
  dir_.write("data/progress.px", "7\n3\n1\n1\n");
  // A folder under the temporary name makes writing that file fail, and this must happen before
  // the old progress is touched.
  std::filesystem::create_directories(dir_.path() / "data/progress.px.tmp");
  run({3, 1});
  EXPECT_EQ(dir_.read("data/progress.px"), "7\n3\n1\n1\n");
  EXPECT_TRUE(seam_log_matching("message_box").empty());
}

TEST_F(Launcher, TheBannerWritesTheShortcutAndAsksForItToBeRun) {
  run({8, 8});
  // reset has unset the variable, so this is the built-in address.
  EXPECT_EQ(dir_.read("site.url"), shortcut_for(partner_channel_url()));
  EXPECT_EQ(partner_channel_url(), "https://www.youtube.com/results?search_query=cave+digging+game");
  EXPECT_EQ(seam_log_matching("process_run"),
            (std::vector<std::string>{"process_run site.url", "process_run site.url"}));
  EXPECT_TRUE(ended());  // the queue ran dry: closed

  reset();
  setenv("VELMORA_PARTNER_URL", "https://example.org/channel", 1);
  run({8});
  EXPECT_EQ(dir_.read("site.url"), shortcut_for("https://example.org/channel"));

  // A shortcut that cannot be written is still asked to run.
  reset();
  // The file from the run before is still there, and a folder cannot be created while a file has
  // its name.
  std::filesystem::remove(dir_.path() / "site.url");
  std::filesystem::create_directories(dir_.path() / "site.url");
  run({8});
  EXPECT_EQ(seam_log_matching("process_run"), std::vector<std::string>{"process_run site.url"});
}
