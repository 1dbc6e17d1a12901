// The game screen (placeholder until the screen is built).
#include "platform/screen.h"

int32_t screen_open(int32_t, int32_t, int32_t, const std::string&, int32_t) { return 0; }
int32_t screen_open_windowed(std::intptr_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
void screen_set_frame_rate(int32_t) {}
void screen_flip() {}
void screen_clear(int32_t) {}
std::intptr_t screen_output() { return 0; }
void screen_end() {}
void screen_before_message_box() {}
std::uint32_t seam_screen_pixel(int32_t, int32_t, bool) { return 0; }
int32_t seam_screen_flips() { return 0; }
