// The game frame loop's own counters and key variables; the counters of the
// rules' periods live with the rules.
#pragma once
#include <cstdint>

#include "cave/frame_rules.h"

using std::int32_t;

extern int32_t g_troll_timer;
extern int32_t g_player_walk_mode;
extern int32_t g_key_right;
extern int32_t g_key_left;
extern int32_t g_key_up;
extern int32_t g_key_down;
extern int32_t g_key_any;
// 1 while the main menu's entry waits for the ENTER that ended the game to
// be let go, so the menu's first frame cannot start a new one with it.
extern int32_t g_menu_entry_wait;

// Every shell variable back to 0.
void shell_variables_clear();
