// The input every frame starts with.
#include "shell/frame_input.h"

#include "cave/cave_data.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "shell/program.h"

// Waits for a window event only outside full screen, then examines keyboard and mouse, so later
// key tests use this frame's state.
void frame_input_take(std::int32_t* event) {
  if (full_screen == 0) {
    const int32_t taken = window_event_wait(g_event_timeout);
    if (event != nullptr) *event = taken;
  }
  keyboard_examine();
  mouse_examine();
}
