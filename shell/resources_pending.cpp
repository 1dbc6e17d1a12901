// Placeholder until the screen and resources are built.
#include "shell/resources.h"

void screen_setup() {}
void resources_load() {}
