// A game screen that cannot be opened, through the real start-up: the
// reason once on stderr and in an "Error" box, exit status 1, nothing
// loaded and no frame run on a screen that is not there.
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/desktop_seam.h"
#include "platform/screen.h"
#include "platform/screen_seam.h"
#include "platform/seam.h"
#include "platform/window.h"
#include "platform/window_seam.h"
#include "shell/program.h"
#include "shell/program_main.h"
#include "tests/support/temp_dir.h"

namespace {
// Both the stderr line and the box text are checked against this one string, so the two must agree
// word for word.
constexpr const char* reason = "The screen could not be opened: the display refuses a screen";

// Counts matches by searching again one character after the last hit, so overlapping ones count
// too: "aa" is found twice in "aaa". Used to tell a reason printed once from one printed twice.
int32_t count_of(const std::string& text, const std::string& part) {
  int32_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(ScreenFailure, EndsTheProgramWithItsReasonAndStatusOne) {
  struct {
    const char* what;
    int32_t button;      // 0: no launcher window, the game starts in full screen
    const char* opened;  // the screen the game asked for
  } cases[] = {
      {"Start - Full Scrn", 1, "screen_open 1024 768 32"},
      {"Start - Win Scrn", 2, "screen_open_windowed 0 0 1024 600"},
      {"no launcher window", 0, "screen_open 1024 768 32"},
  };
  // Every round has its own folder, a cleared log and freshly set failure switches, so the cases
  // do not depend on each other.
  for (const auto& c : cases) {
    temp_dir dir;
    // A readable progress file is needed: a missing one brings up an error box of its own and ends
    // the game, which would hide the screen failure.
    dir.write("data/progress.px", "3\n1\n1\n1\n");
    seam_desktop_set(1920, 1080);
    seam_log_clear();
    seam_screen_open_fails(true);
    seam_window_open_fails(c.button == 0);
    // Queued beforehand, because program_main does not return until the program is over and nobody
    // could press the button in between.
    if (c.button != 0) seam_window_push_event(event_gadget_action, c.button);
    // The flip counter is not reset between cases, so the check compares it with its value before
    // the run.
    const int32_t flips = seam_screen_flips();
    char name[] = "velmora";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    const int status = program_main(1, argv);
    const std::string err = testing::internal::GetCapturedStderr();
    seam_screen_open_fails(false);
    seam_window_open_fails(false);
    seam_desktop_reset();

    EXPECT_EQ(status, 1) << c.what;
    // One line break in total means the reason is the whole of the stderr output, not one message
    // among several.
    EXPECT_EQ(count_of(err, "\n"), 1) << c.what << ": " << err;
    EXPECT_EQ(count_of(err, reason), 1) << c.what << ": " << err;
    EXPECT_EQ(seam_log_matching("message_box"), std::vector<std::string>{std::string("message_box Error|") + reason})
        << c.what;
    // Exactly one attempt: a refused screen is neither retried nor replaced by the other mode.
    EXPECT_EQ(seam_log_matching(c.opened).size(), 1u) << c.what;
    EXPECT_TRUE(seam_log_matching("sprite_load").empty()) << c.what;
    EXPECT_TRUE(seam_log_matching("sound_load").empty()) << c.what;
    EXPECT_TRUE(seam_log_matching("music_").empty()) << c.what;
    EXPECT_EQ(seam_screen_flips(), flips) << c.what << ": a frame ran without a screen";
    EXPECT_FALSE(seam_screen_describe().open) << c.what;
    EXPECT_EQ(dir.read("data/progress.px"), "3\n1\n1\n1\n") << c.what;
  }
}

// Runs the program twice in one process, so the exit status and the ended state of the failed
// first run must not carry over into the second.
TEST(ScreenFailure, AScreenThatOpensAfterAFailureEndsWithStatusZero) {
  // "Start - Win Scrn", then the game window's close button in the menu.
  temp_dir dir;
  dir.write("data/progress.px", "1\n1\n1\n1\n");
  char name[] = "velmora";
  char* argv[] = {name, nullptr};
  seam_screen_open_fails(true);
  seam_window_push_event(event_gadget_action, 2);
  testing::internal::CaptureStderr();
  ASSERT_EQ(program_main(1, argv), 1);
  testing::internal::GetCapturedStderr();
  seam_screen_open_fails(false);
  // Drops the first run's error box, so the empty message_box check below speaks for the second
  // run alone.
  seam_log_clear();
  const int32_t flips = seam_screen_flips();
  seam_window_push_event(event_gadget_action, 2);
  // Pressed before the run starts; the press has to wait through set-up and loading until the menu
  // has shown its first frame.
  seam_screen_close_press();
  EXPECT_EQ(program_main(1, argv), 0);
  EXPECT_TRUE(seam_log_matching("message_box").empty());
  EXPECT_FALSE(seam_log_matching("sprite_load").empty());
  EXPECT_EQ(seam_screen_flips(), flips + 1) << "the menu's first frame, then the close button";
}
