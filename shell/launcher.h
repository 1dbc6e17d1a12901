// The "Setup" launcher window: start full screen or windowed, clear the
// progress, the troll-face option and the partner banner.
#pragma once

// Runs the launcher until a start button (or no window could open) or the
// close button, which ends the program.
void launcher_run();
