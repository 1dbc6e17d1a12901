// Sleeping.
#pragma once
#include <cstdint>

// Blocks the calling thread for ms milliseconds; zero or less returns at once.
void delay_ms(std::int32_t ms);
