// Opening the screen and loading every image, sound and the tune.
#pragma once

// Opens the game screen; when it cannot, the program ends with a failure.
void screen_setup();
void resources_load();
