// The start-up chain after the tables.
#include "shell/startup_chain.h"

#include "shell/control.h"
#include "shell/launcher.h"
#include "shell/progress.h"
#include "shell/resources.h"

// program_end returns normally, so a step that ended the program is noticed only by testing the
// state before the next one.
void startup_chain_run() {
  launcher_run();
  if (g_game_state == game_state::ended) return;
  progress_load();
  if (g_game_state == game_state::ended) return;
  screen_setup();
  if (g_game_state == game_state::ended) return;
  // Reached only with an open screen, since a failed screen_setup ends the program.
  resources_load();
  control_goto(game_state::main_menu_entry);
}
