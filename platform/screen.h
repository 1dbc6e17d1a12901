// The game screen: a 1024 x 600 window or a 1024 x 768 full screen, cleared,
// flipped and paced to the frame rate.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

// screen_open's flip mode that waits for the vertical sync.
constexpr int32_t screen_flip_vsync = 1;
// Full screen of width x height. The frame is drawn at width x height and
// scaled to the monitor at each flip, its shape kept. 0 when no screen can
// be opened (see screen_failure).
int32_t screen_open(int32_t width, int32_t height, int32_t depth, const std::string& title, int32_t flip_mode);
// A drawing screen inside the window whose handle window_handle gave; 0
// when it cannot be opened.
int32_t screen_open_windowed(std::intptr_t window, int32_t x, int32_t y, int32_t width, int32_t height);
void screen_set_frame_rate(int32_t fps);
// Shows the back buffer; returns, sleeping and never spinning, when the
// frame is due: one frame time after the previous frame was due, or at once
// after a stall of more than a frame, which starts the pace again from now.
void screen_flip();
void screen_clear(int32_t color);
// The drawing target for draw_start.
std::intptr_t screen_output();
// Closes the screen, giving the desktop back its own mode.
void screen_end();
// Called before a modal box: leaves full screen so the box can be seen.
void screen_before_message_box();
// The window title used when the toolkit cannot tell the window's own.
void screen_set_fallback_title(const std::string& title);
// Why the last screen_open or screen_open_windowed failed, in the video
// system's words; empty after one succeeded.
const std::string& screen_failure();
