// Opening the screen and loading every image, sound and the tune.
#pragma once

void screen_setup();
void resources_load();
