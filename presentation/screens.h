// Drawing procedures: each draws one whole frame, starting with the flip.
#pragma once

void draw_game_screen();
void draw_level_finished();
void draw_main_menu();
void draw_pause_menu();
