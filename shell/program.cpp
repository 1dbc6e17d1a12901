// How the program ends, and the window event of the current pass.
#include "shell/program.h"

#include <cstdio>

#include "platform/message_box.h"
#include "platform/window.h"
#include "shell/control.h"

int32_t g_event_timeout;
int32_t g_event;
int32_t g_event_gadget;

namespace {
int exit_status = 0;
}  // namespace

// The state is set directly as well as through control_goto, because startup_chain_run tests
// g_game_state between its steps, before the control loop runs.
void program_end() {
  control_goto(game_state::ended);
  g_game_state = game_state::ended;
}

void program_end_failed(const std::string& why) {
  std::fprintf(stderr, "velmora: %s\n", why.c_str());
  std::fflush(stderr);
  if (window_desktop_present()) message_box("Error", why);
  exit_status = 1;
  program_end();
}

int program_exit_status() { return exit_status; }
// The status outlives a run, so program_main clears it first; otherwise an earlier failure would
// still be reported.
void program_exit_status_clear() { exit_status = 0; }
