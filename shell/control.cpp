// The control loop's current state and the change of state.
#include "shell/control.h"

game_state g_game_state = game_state::main_menu_entry;

void control_goto(game_state state) {
  // Once ended, nothing may start again.
  if (g_game_state != game_state::ended) g_game_state = state;
}
