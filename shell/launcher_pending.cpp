// Placeholder until the launcher is built: no window, start values kept.
#include "shell/launcher.h"

void launcher_run() {}
