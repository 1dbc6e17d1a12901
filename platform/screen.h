// The game screen: a 1024 x 600 window or a 1024 x 768 full screen, cleared,
// flipped and paced to the frame rate.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

// Full screen of width x height; flip_mode 1 waits for the vertical sync.
int32_t screen_open(int32_t width, int32_t height, int32_t depth, const std::string& title,
                    int32_t flip_mode);
// A drawing screen inside the window whose handle window_handle gave.
int32_t screen_open_windowed(std::intptr_t window, int32_t x, int32_t y, int32_t width,
                             int32_t height);
void screen_set_frame_rate(int32_t fps);
// Shows the back buffer; returns only when more than the frame time has
// passed since the previous flip returned (sleeping, never spinning).
void screen_flip();
void screen_clear(int32_t color);
// The drawing target for draw_start.
std::intptr_t screen_output();
// Closes the screen, giving the desktop back its own mode.
void screen_end();
// Called before a modal box: leaves full screen so the box can be seen.
void screen_before_message_box();
// Takes in the screen's pending events; true once the game window's close
// button was pressed since the previous call.
bool screen_pump_events();
// The window title used when the toolkit cannot tell the window's own.
void screen_set_fallback_title(const std::string& title);

// Test seam: the pixel (0xRRGGBB) of the last frame shown by screen_flip, or
// of the back buffer when back is true.
std::uint32_t seam_screen_pixel(int32_t x, int32_t y, bool back = false);
// Test seam: whether each flip copies the shown frame for seam_screen_pixel
// (on by default).
void seam_screen_keep_frames(bool keep);
// Number of flips so far.
int32_t seam_screen_flips();
// Test seam: as if the game window's close button had been pressed.
void seam_screen_close_press();
// Test seam: what the open screen looks like from outside.
struct seam_screen_info {
  bool open = false, full = false, pointer_visible = true;
  int32_t x = 0, y = 0, width = 0, height = 0;  // the window, in desktop pixels
  std::string title;
};
seam_screen_info seam_screen_describe();
