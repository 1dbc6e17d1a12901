// Windows and gadgets (placeholder until the launcher is built).
#include "platform/window.h"

void gui_init(int, char**) {}
void gui_end() {}
void image_init() {}
void window_init() {}
void gadget_init() {}
void event_end() {}
int32_t window_open(int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { return 0; }
std::intptr_t window_handle(int32_t) { return 0; }
void window_set_color(int32_t, int32_t) {}
void window_close_all() {}
bool window_get_info(std::intptr_t, window_info&) { return false; }
void window_native_hide(std::intptr_t) {}
int32_t window_event_wait(int32_t) { return 0; }
int32_t window_event_wait_blocking() { return 0; }
int32_t event_gadget() { return 0; }
void gadget_button(int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {}
void gadget_checkbox(int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {}
void gadget_text(int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t) {}
void gadget_image_button(int32_t, int32_t, int32_t, int32_t, int32_t, std::intptr_t) {}
void gadget_set_state(int32_t, int32_t) {}
int32_t gadget_get_state(int32_t) { return 0; }
int32_t image_load(int32_t, const std::string&) { return 0; }
std::intptr_t image_handle(int32_t) { return 0; }
void image_free_all() {}
