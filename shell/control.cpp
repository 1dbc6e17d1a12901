// The control loop and its states.
#include "shell/control.h"

game_state g_game_state = game_state::main_menu_entry;

void control_goto(game_state state) {
  // Once ended, nothing may start again.
  if (g_game_state != game_state::ended) g_game_state = state;
}

bool control_step() {
  switch (g_game_state) {
    case game_state::main_menu_entry:
    case game_state::main_menu:
    case game_state::game_frame:
    case game_state::game_frame_resume:
    case game_state::paused:
    case game_state::pause_wait_release:
    case game_state::level_finished:
      // The screens' own steps come with the loops of the game.
      return true;
    case game_state::ended:
      return false;
  }
  return false;
}

void control_run() {
  while (control_step()) {
  }
}
