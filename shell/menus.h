// Control of the main menu and the pause menu, and the new-game reset.
#pragma once

// Main-menu entry: the game-over tune stops, the tune starts from its
// beginning at 15 percent.
void menu_main_entry();
// One main-menu frame: tune restart, cursor, level choice, ENTER, close button.
void menu_main_frame();
// One pause-menu frame: cursor and, with ENTER, the chosen line's action.
void menu_pause_frame();
// One turn of the "GO TO MENU" wait; once ENTER is up the slime loop stops
// and the main menu is next.
void menu_pause_wait_turn();
// One turn of the wait before the main menu's entry after the game ended
// on the last life; true once ENTER is up (at once when nothing waits).
bool menu_entry_wait_turn();
// The game-state fields of a fresh game, creatures and float texts cleared.
void game_reset_new();
