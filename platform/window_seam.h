// Test seam of the toolkit windows: scripted events and gadget ticks.
#pragma once
#include <cstdint>

using std::int32_t;

// Under the seam windows and gadgets are records only: opening
// succeeds without a display (unless told to fail, as with no display) and
// every creation is logged. A blocking wait with nothing queued returns
// event_close_window, as if the player closed the window.
void seam_window_push_event(int32_t event, int32_t gadget);
// The player ticks or unticks check box n: its state changes and, when it
// did, an event for it is queued.
void seam_gadget_set_state(int32_t n, int32_t state);
void seam_window_open_fails(bool fails);
// Whether window n is open and on the desktop (shown and not hidden).
bool seam_window_shown(int32_t n);
