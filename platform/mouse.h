// Mouse pointer: captured and hidden in full screen, free in a window.
#pragma once
#include <cstdint>

void mouse_init();
std::int32_t mouse_examine();
void mouse_release(std::int32_t release);
void mouse_end();
