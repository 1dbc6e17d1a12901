// Toolkit windows, gadgets, images and events: the launcher window (GTK) and
// the game window, which the screen takes over.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

constexpr int32_t event_close_window = 2;
constexpr int32_t event_gadget_action = 3;

void gui_init(int argc, char** argv);
// True when the toolkit reached a desktop that can show windows and boxes
// (always under the test seam, whose boxes are records).
bool window_desktop_present();
void gui_end();
void image_init();
void window_init();
void gadget_init();
void event_end();

// Opens a fixed-size window under number n (an open number is closed
// first); non-zero on success, 0 when no window can be opened.
int32_t window_open(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title);
// The toolkit handle of window n, 0 when none.
std::intptr_t window_handle(int32_t n);
void window_set_color(int32_t n, int32_t color);
void window_close_all();

// What the screen needs to take a window over.
struct window_info {
  std::string title;
  int32_t x = 0, y = 0, width = 0, height = 0;
};
bool window_get_info(std::intptr_t handle, window_info& info);
// Hides the toolkit's own window once the screen stands in for it.
void window_native_hide(std::intptr_t handle);
// Hides window n, which stays open (gadgets, colour) but is never shown
// again; for the launcher once the game's screen is up.
void window_hide(int32_t n);

// Takes in what the toolkit and the screen have to report, without
// blocking; a queued event's code, event_close_window when the game
// screen's close button was pressed, else 0 after sleeping at most
// timeout_ms (2 ms at most).
int32_t window_event_wait(int32_t timeout_ms);
// Waits until the toolkit reports something; its event code.
int32_t window_event_wait_blocking();
// The gadget of the event just returned.
int32_t event_gadget();

void gadget_button(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text);
void gadget_checkbox(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text);
// gadget_text flags, added together: the text's alignment (left without
// either) and a sunken frame around it.
constexpr int32_t gadget_text_right = 1;
constexpr int32_t gadget_text_centred = 2;
constexpr int32_t gadget_text_framed = 4;
void gadget_text(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                 int32_t flags);
void gadget_image_button(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, std::intptr_t image);
void gadget_set_state(int32_t n, int32_t state);
int32_t gadget_get_state(int32_t n);

// Toolkit images (not sprites).
int32_t image_load(int32_t n, const std::string& path);
std::intptr_t image_handle(int32_t n);
void image_free_all();
