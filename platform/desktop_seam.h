// Test seam of the desktop: monitor sizes a test chooses.
#pragma once
#include <cstdint>

// The size desktop_examine reports.
void seam_desktop_set(std::int32_t width, std::int32_t height);
// Back to the real displays.
void seam_desktop_reset();
