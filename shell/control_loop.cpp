// The control loop: one step of the current state at a time.
#include "shell/control_loop.h"

#include "platform/end_signals.h"
#include "shell/control.h"
#include "shell/frame_loop.h"
#include "shell/level_flow.h"
#include "shell/menus.h"
#include "shell/program.h"

namespace {

void main_menu_enter() {
  // A turn that waits for ENTER draws nothing; the entry comes after it.
  if (!menu_entry_wait_turn()) return;
  menu_main_entry();
  control_goto(game_state::main_menu);
  menu_main_frame();
}

// "RETURN TO GAME": the interrupted pass goes on after its ESC test at once,
// without a frame of its own.
void game_frame_resume_rest() {
  control_goto(game_state::game_frame);
  game_frame_pass_rest();
}

}  // namespace

bool control_step() {
  // An ending signal takes the close button's way out, from any state.
  if (end_signal_received()) program_end();
  switch (g_game_state) {
    case game_state::main_menu_entry: main_menu_enter(); break;
    case game_state::main_menu: menu_main_frame(); break;
    case game_state::game_frame: game_frame_pass(); break;
    case game_state::game_frame_resume: game_frame_resume_rest(); break;
    case game_state::paused:
      menu_pause_frame();
      if (g_game_state == game_state::game_frame_resume) game_frame_resume_rest();
      break;
    case game_state::pause_wait_release:
      menu_pause_wait_turn();
      if (g_game_state == game_state::main_menu_entry) main_menu_enter();
      break;
    case game_state::level_finished: level_finished_frame(); break;
    case game_state::ended: break;
  }
  return g_game_state != game_state::ended;
}

void control_run() {
  while (control_step()) {}
}
