// Placeholders for the screens still to be drawn.
#include "presentation/screens.h"

#include "platform/screen.h"

void draw_game_screen() { screen_flip(); }
void draw_level_finished() { screen_flip(); }
void draw_main_menu() { screen_flip(); }
void draw_pause_menu() { screen_flip(); }
