// Mouse pointer (placeholder until the screen is built).
#include "platform/mouse.h"

void mouse_init() {}
std::int32_t mouse_examine() { return 0; }
void mouse_release(std::int32_t) {}
void mouse_end() {}
