// The "Setup" launcher window: start full screen or windowed, clear the
// progress, the troll-face option and the partner banner.
#pragma once
#include <string>

// Runs the launcher until a start button (or no window could open) or the
// close button, which ends the program.
void launcher_run();
// Opens the window with its gadgets; false when no window can be opened.
bool launcher_open();
// One pass per window event until a start button or the close button.
void launcher_event_loop();
// Keeps the launcher, open but never serviced again once the game's full
// screen is up, off the desktop.
void launcher_hide();
// The partner's web address written into "site.url": the environment
// variable VELMORA_PARTNER_URL, or the game's own default.
std::string partner_channel_url();
