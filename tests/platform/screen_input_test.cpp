// Keyboard snapshot, close button, desktop sizes and the screen's modes.
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/desktop_seam.h"
#include "platform/keyboard.h"
#include "platform/keyboard_seam.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/screen_events.h"
#include "platform/screen_seam.h"

namespace {
// Sets keys, close button and display size through the test seams, then checks what the ordinary
// platform calls report. There is no fixture: screen, desktop and key state outlive a single test,
// so each test opens, resets or closes what it uses. Numbers out of range, such as key -1 or
// display 99, read as 0.
TEST(Keyboard, ExamineKeepsTheSnapshotTheTestSet) {
  seam_keys_release_all();
  seam_key_set(key_left, true);
  seam_key_set(key_r, true);
  keyboard_examine();
  EXPECT_EQ(key_pushed(key_left), 1);
  EXPECT_EQ(key_pushed(key_r), 1);
  EXPECT_EQ(key_pushed(key_right), 0);
  EXPECT_EQ(key_pushed(-1), 0);
  EXPECT_EQ(key_pushed(key_count), 0);
  seam_keys_release_all();
  // No second keyboard_examine is needed: the release through the seam reaches the snapshot at
  // once.
  EXPECT_EQ(key_pushed(key_left), 0);
}

TEST(ScreenEvents, CloseButtonIsReportedOnce) {
  ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
  EXPECT_FALSE(screen_pump_events());
  seam_screen_close_press();
  EXPECT_TRUE(screen_pump_events());
  // Pumping hands the press over and forgets it, so a caller that ignores the first true loses the
  // close request.
  EXPECT_FALSE(screen_pump_events());
  screen_end();
}

TEST(Desktop, ReportsTheDisplayBeforeAnyScreen) {
  // Closes a screen that an earlier test may have left open, since an open full screen changes the
  // sizes reported.
  screen_end();
  seam_desktop_reset();
  desktop_examine();
  EXPECT_GT(desktop_width(0), 0);
  EXPECT_GT(desktop_height(0), 0);
  EXPECT_EQ(desktop_width(-1), 0);
  EXPECT_EQ(desktop_height(99), 0);
  seam_desktop_set(1920, 1080);
  desktop_examine();
  EXPECT_EQ(desktop_width(0), 1920);
  EXPECT_EQ(desktop_height(0), 1080);
  seam_desktop_set(0, 0);
  desktop_examine();
  // A display of size 0 is passed on as it is, with no default put in its place.
  EXPECT_EQ(desktop_height(0), 0);
  seam_desktop_reset();
  screen_end();
}

TEST(Screen, FullScreenIsTheDesktopAtItsLogicalSize) {
  seam_desktop_reset();
  ASSERT_EQ(screen_open(1024, 768, 32, "Full", 1), 1);
  seam_screen_info info = seam_screen_describe();
  EXPECT_TRUE(info.full);
  EXPECT_FALSE(info.pointer_visible);
  EXPECT_EQ(info.title, "Full");
  desktop_examine();
  // While the full screen is open, the desktop size is the size asked for in screen_open.
  EXPECT_EQ(desktop_width(0), 1024);
  EXPECT_EQ(desktop_height(0), 768);
  // Pixels are addressed in the 1024 x 768 screen.
  screen_clear(0xff);
  screen_flip();
  // The clear colour holds red in its low byte, the read-back in its high byte, so 0xff returns as
  // 0xff0000.
  EXPECT_EQ(seam_screen_pixel(1023, 767), 0xff0000u);
  mouse_examine();
  EXPECT_FALSE(seam_screen_describe().pointer_visible);
  mouse_release(1);
  EXPECT_TRUE(seam_screen_describe().pointer_visible);
  mouse_release(0);
  // Before a message box the full screen steps aside.
  screen_before_message_box();
  // info is a copy from the time of the call and must be fetched again.
  info = seam_screen_describe();
  EXPECT_FALSE(info.full);
  EXPECT_TRUE(info.pointer_visible);
  screen_end();
  EXPECT_FALSE(seam_screen_describe().open);
  screen_end();  // twice is harmless
}

TEST(Screen, WindowWithoutToolkitStillOpensWithTheFallbackTitle) {
  // Opening a window takes no title, so this has to be set before it.
  screen_set_fallback_title("Game");
  ASSERT_EQ(screen_open_windowed(0, 0, 0, 1024, 600), 1);
  seam_screen_info info = seam_screen_describe();
  EXPECT_FALSE(info.full);
  EXPECT_TRUE(info.pointer_visible);
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 600);
  EXPECT_EQ(info.title, "Game");
  screen_end();
}
}  // namespace
