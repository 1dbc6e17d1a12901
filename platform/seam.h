// Test seam: runs the real game code with no real-time waits, no visible
// windows, no modal boxes and no audio device, and records what the game
// asked of the platform. Off unless a test turns it on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Headless mode: flips and delays do not wait, the screen renders on SDL's
// offscreen driver with the software renderer, message boxes and program
// starts are recorded instead of shown or run.
void seam_enable();
bool seam_enabled();

// Operations the game called, one line each ("sound_play_ex 20 1 30",
// "message_box Error|map.px", ...), recorded while the seam is on.
std::vector<std::string>& seam_log();
void seam_log_clear();
// Adds a line, printf-style (seam_record("sound_play_ex %d %d %d", n, flags,
// volume)), while the seam is on; does nothing, not even format, when off.
void seam_record(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines of the log that start with the given prefix.
std::vector<std::string> seam_log_matching(const std::string& prefix);
