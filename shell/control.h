// The control loop's states: every screen of the game is a state that runs
// one frame per step (control_loop.h); a change of state replaces the
// current one.
#pragma once
#include <cstdint>

enum class game_state {
  main_menu_entry,  // the entry steps, then the menu's first frame
  main_menu,
  game_frame,         // one pass of the game frame loop
  game_frame_resume,  // the rest of the pass after the pause menu's ESC test
  paused,
  pause_wait_release,  // "GO TO MENU": waiting for ENTER to be let go
  level_finished,
  ended,
};

extern game_state g_game_state;

// Moves the loop to a state; it runs from the next step on.
void control_goto(game_state state);
