// One pass of the game frame loop, split at its ESC test so the pause menu
// can resume the pass it interrupted.
#pragma once

// A whole pass: input, clock, drawing, the rules on their periods, player
// images, death and restart, ESC; then the rest unless the pass was left.
void game_frame_pass();
// The rest of a pass after its ESC test: troll-face bob, end-of-frame check.
void game_frame_pass_rest();
// Direction keys into g_key_*, then the player's animation row.
void game_player_images();
// A restart that takes a life: the same level again, or the main menu when
// it was the last one. Shared by R after a death and "RESTART LEVEL".
void game_restart_level();
