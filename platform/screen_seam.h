// Test seam of the game screen: its pixels, flips and window from outside.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

// The pixel (0xRRGGBB) of the last frame shown by screen_flip, or of the
// back buffer when back is true.
std::uint32_t seam_screen_pixel(int32_t x, int32_t y, bool back = false);
// The window the screen shows in gets this size, as a monitor of that size
// would give a full screen.
void seam_screen_output_resize(int32_t width, int32_t height);
// The pixel (0xRRGGBB) at (x, y) of what the last flip put in the window,
// after any scaling; 0 outside it.
std::uint32_t seam_screen_output_pixel(int32_t x, int32_t y);
// Whether each flip copies the shown frame for seam_screen_pixel (on by
// default); benchmarks turn it off to leave the copy's cost out.
void seam_screen_keep_frames(bool keep);
// Number of flips so far.
int32_t seam_screen_flips();
// As if the game window's close button had been pressed.
void seam_screen_close_press();
// Every screen_open and screen_open_windowed fails while set, as on a
// display that cannot give the game a screen.
void seam_screen_open_fails(bool fails);
// What the open screen looks like from outside.
struct seam_screen_info {
  bool open = false, full = false, pointer_visible = true;
  int32_t x = 0, y = 0, width = 0, height = 0;  // the window, in desktop pixels
  std::string title;
};
seam_screen_info seam_screen_describe();
