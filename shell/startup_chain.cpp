// The start-up chain after the tables.
#include "shell/startup_chain.h"

#include "shell/control.h"
#include "shell/progress.h"

void startup_chain_run() {
  if (g_game_state == game_state::ended) return;
  progress_load();
  if (g_game_state == game_state::ended) return;
  control_goto(game_state::main_menu_entry);
}
