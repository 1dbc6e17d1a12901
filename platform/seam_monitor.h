// Test seam: the open screen shown on a monitor of another size.
#pragma once
#include <cstdint>

// Gives the open screen's window the size of a width x height monitor, as a
// full screen there would have; the game's own screen size stays. False
// when no screen is open.
bool seam_screen_monitor(std::int32_t width, std::int32_t height);
