// Windows, gadgets, images and events as the game sees them under the seam:
// numbers, states, the event queue, and the hand-over of a window to the screen.
#include <gtest/gtest.h>

#include "platform/seam.h"
#include "platform/window.h"
#include "platform/window_seam.h"
#include "tests/support/temp_dir.h"

namespace {
// A 2 x 1 red PNG with alpha.
const std::string tiny_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x84\x01\x11\xf7\x03\xfd\xe3\xc5\xf5\xef\x00\x00\x00\x00\x49\x45\x4e"
    "\x44\xae\x42\x60\x82",
    71);

// Windows, images, the event queue, the failure switch and the log outlive a single test, so every
// test starts by resetting them.
class WindowSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    window_close_all();
    image_free_all();
    // TearDown leaves this switch alone. A test that makes opening fail relies on the next SetUp
    // to turn it off again.
    seam_window_open_fails(false);
    seam_log_clear();
  }
  void TearDown() override {
    window_close_all();
    image_free_all();
  }
};
}  // namespace

// Both sides change the same state, but only the seam call, standing for the player, puts an event
// in the queue. The two gadget_set_state calls must therefore leave the queue empty.
TEST_F(WindowSeam, CheckBoxStateSetByTheGameQueuesNoEventButThePlayersToggleDoes) {
  ASSERT_NE(window_open(0, 10, 20, 200, 100, "W"), 0);
  gadget_checkbox(6, 0, 50, 120, 20, "Box");
  gadget_button(1, 0, 0, 120, 20, "B");
  gadget_set_state(6, 1);
  EXPECT_EQ(gadget_get_state(6), 1);
  gadget_set_state(6, 0);
  EXPECT_EQ(gadget_get_state(6), 0);
  EXPECT_EQ(window_event_wait(0), 0);

  // Two equal toggles give one event: the first changes 0 to 1 and queues it, the second finds 1
  // already there.
  seam_gadget_set_state(6, 1);
  seam_gadget_set_state(6, 1);  // no change, no event
  EXPECT_EQ(gadget_get_state(6), 1);
  EXPECT_EQ(window_event_wait(0), event_gadget_action);
  EXPECT_EQ(event_gadget(), 6);
  EXPECT_EQ(window_event_wait(0), 0);
  // An empty wait also resets the gadget number, so 6 from the event before does not linger.
  EXPECT_EQ(event_gadget(), 0);

  // Buttons and absent gadgets have no state.
  gadget_set_state(1, 1);
  EXPECT_EQ(gadget_get_state(1), 0);
  EXPECT_EQ(gadget_get_state(5), 0);
}

// Both waits take from one queue. Mixing them shows that neither skips or reorders what the other
// would have returned.
TEST_F(WindowSeam, EventsComeInOrderFromBothWaits) {
  ASSERT_NE(window_open(0, 0, 0, 100, 100, "W"), 0);
  seam_window_push_event(event_gadget_action, 3);
  seam_window_push_event(event_close_window, 0);
  seam_window_push_event(event_gadget_action, 8);
  EXPECT_EQ(window_event_wait_blocking(), event_gadget_action);
  EXPECT_EQ(event_gadget(), 3);
  EXPECT_EQ(window_event_wait(1), event_close_window);
  EXPECT_EQ(window_event_wait_blocking(), event_gadget_action);
  EXPECT_EQ(event_gadget(), 8);
  // Nothing more scripted: the blocking wait reports the close button.
  seam_log_clear();
  // With an empty queue this call returns a close event instead of hanging, so a loop that runs
  // until the window closes comes to an end. The idle line in the log tells this case from a
  // scripted close.
  EXPECT_EQ(window_event_wait_blocking(), event_close_window);
  EXPECT_EQ(seam_log(), std::vector<std::string>{"window_event_wait_blocking idle"});
}

// Number 0 is used twice. Gadget 6, its state and its queued event belong to the first window and
// must go with it, or the second window would receive an event for a gadget it never made.
TEST_F(WindowSeam, OpeningAnOpenNumberReplacesTheWindowWithItsGadgetsAndEvents) {
  ASSERT_NE(window_open(0, 710, 490, 505, 105, "Setup"), 0);
  std::intptr_t launcher = window_handle(0);
  gadget_checkbox(6, 0, 50, 120, 20, "Box");
  seam_gadget_set_state(6, 1);  // queued for the launcher window
  ASSERT_NE(window_open(0, 0, 0, 1024, 600, "Game"), 0);
  std::intptr_t game = window_handle(0);
  EXPECT_NE(game, 0);
  // The number is reused but the handle is not, so a handle kept from the first window can be told
  // apart and is refused below.
  EXPECT_NE(game, launcher);
  EXPECT_EQ(gadget_get_state(6), 0);
  EXPECT_EQ(window_event_wait(0), 0);

  window_info info;
  EXPECT_FALSE(window_get_info(launcher, info));
  ASSERT_TRUE(window_get_info(game, info));
  EXPECT_EQ(info.title, "Game");
  EXPECT_EQ(info.x, 0);
  EXPECT_EQ(info.y, 0);
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 600);
  // The lookup takes a handle, not a window number: 0 is an open number here, yet it finds
  // nothing.
  EXPECT_FALSE(window_get_info(0, info));

  window_close_all();
  EXPECT_EQ(window_handle(0), 0);
  EXPECT_FALSE(window_get_info(game, info));
}

// Opening does not show a window; the first wait does. Hiding by the native handle before that
// wait must cancel the showing, not merely come before it.
TEST_F(WindowSeam, AWindowTakenOverOrHiddenIsNeverShown) {
  ASSERT_NE(window_open(0, 0, 0, 1024, 600, "Game"), 0);
  window_native_hide(window_handle(0));
  window_event_wait(0);
  EXPECT_FALSE(seam_window_shown(0));

  ASSERT_NE(window_open(1, 0, 0, 505, 105, "Setup"), 0);
  EXPECT_FALSE(seam_window_shown(1));  // shown at the first wait only
  window_event_wait(0);
  EXPECT_TRUE(seam_window_shown(1));
  window_hide(1);
  window_event_wait(0);
  EXPECT_FALSE(seam_window_shown(1));
  EXPECT_NE(window_handle(1), 0);  // hidden, still open
  // The call was given a handle, but the log names the window by its number, 0. window_hide(1)
  // adds no line of this name.
  EXPECT_EQ(seam_log_matching("window_native_hide"), std::vector<std::string>{"window_native_hide 0"});
}

// When opening fails there is no current window, so the later calls have nothing to act on. The
// toggle of the missing check box must neither set a state nor queue an event.
TEST_F(WindowSeam, NoWindowNoGadgets) {
  seam_window_open_fails(true);
  EXPECT_EQ(window_open(0, 0, 0, 505, 105, "Setup"), 0);
  EXPECT_EQ(window_handle(0), 0);
  gadget_checkbox(6, 0, 50, 120, 20, "Box");
  seam_gadget_set_state(6, 1);
  EXPECT_EQ(gadget_get_state(6), 0);
  window_set_color(0, 0x123456);  // does nothing, harmlessly
  window_hide(0);
  EXPECT_EQ(window_event_wait(0), 0);
}

TEST_F(WindowSeam, ImagesLoadIntoTheToolkitStore) {
  temp_dir dir;
  dir.write("img/banner.png", tiny_png);
  dir.write("img/broken.png", "not a picture");
  EXPECT_NE(image_load(999, "img/banner.png"), 0);
  EXPECT_NE(image_handle(999), 0);
  EXPECT_EQ(image_load(998, "img/missing.png"), 0);
  EXPECT_EQ(image_handle(998), 0);
  EXPECT_EQ(image_load(999, "img/broken.png"), 0);  // the old image goes too
  EXPECT_EQ(image_handle(999), 0);
  // A second number is filled so that freeing everything has an image to remove; 999 is already
  // empty by now.
  EXPECT_NE(image_load(1, "img/banner.png"), 0);
  image_free_all();
  EXPECT_EQ(image_handle(1), 0);
}

// Each coordinate is raised to 0 on its own: (-1, 334) becomes (0, 334). Opening number 0 again on
// each pass replaces the last window, so no close is needed between cases.
TEST_F(WindowSeam, AWindowIsNeverPlacedAboveOrLeftOfTheDesktop) {
  struct {
    int32_t x, y, placed_x, placed_y;
  } cases[] = {{-250, -50, 0, 0}, {-1, 334, 0, 334}, {433, -1, 433, 0}, {0, 0, 0, 0}, {710, 490, 710, 490}};
  for (const auto& c : cases) {
    ASSERT_NE(window_open(0, c.x, c.y, 505, 105, "Setup"), 0);
    window_info info;
    ASSERT_TRUE(window_get_info(window_handle(0), info));
    EXPECT_EQ(info.x, c.placed_x) << c.x << "," << c.y;
    EXPECT_EQ(info.y, c.placed_y) << c.x << "," << c.y;
    EXPECT_EQ(info.width, 505);
  }
}

TEST_F(WindowSeam, TheLogKeepsTextsAsGiven) {
  // Texts are data to the log's format, never part of it, whatever their length.
  const std::string texts[] = {"100% sure", "%s%d%n%%", "", std::string(3000, 'w')};
  for (const auto& text : texts) {
    // The whole log is compared, so lines from the previous text have to go first.
    seam_log_clear();
    ASSERT_NE(window_open(3, -5, 7, 40, 30, text), 0);
    gadget_text(4, 1, 2, 30, 20, text, gadget_text_framed);
    // The text comes last on both lines, after the flag value 4 for gadget_text. An empty text
    // therefore leaves a trailing blank.
    EXPECT_EQ(seam_log(),
              (std::vector<std::string>{"window_open 3 -5 7 40 30 " + text, "gadget_text 4 1 2 30 20 4 " + text}));
  }
}
