// The start of every frame: the window's event, the keyboard and the mouse.
#pragma once
#include <cstdint>

// In a window, waits up to g_event_timeout for its event and keeps it in
// *event when one is asked for (in full screen *event stays as it was); then
// takes in the keyboard and the mouse.
void frame_input_take(std::int32_t* event);
