// The process from the top: start-up, every table's start values, the
// start-up chain, the control loop and the end routines.
#include "shell/program_main.h"

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/desktop.h"
#include "platform/end_signals.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/music.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "presentation/anim.h"
#include "presentation/present_data.h"
#include "shell/control.h"
#include "shell/control_loop.h"
#include "shell/program.h"
#include "shell/startup_chain.h"
#include "shell/progress.h"
#include "shell/frame_data.h"

namespace {
// A two-dimensional table fits both templates, and the compiler picks this one as the more
// specialised. The sizes are deduced from the array itself, so a resized table needs no change
// here.
template <typename T, std::size_t A, std::size_t B>
void clear_table(T (&table)[A][B]) {
  for (auto& row : table)
    for (auto& v : row) v = 0;
}
template <typename T, std::size_t A>
void clear_table(T (&table)[A]) {
  // T{} instead of 0 lets the same loop empty a table of strings and zero a table of numbers.
  for (auto& v : table) v = T{};
}
}  // namespace

void program_tables_start_values() {
  // Every number 0 and every text empty, then the few with other values.
  clear_table(g_progress);
  clear_table(g_cave);
  clear_table(g_shade);
  clear_table(g_slime_mark);
  clear_table(g_state);
  clear_table(g_creature);
  clear_table(g_anim);
  clear_table(g_sound_request);
  clear_table(g_sound_volume);
  clear_table(g_float);
  clear_table(g_float_string);
  g_blast_x = g_blast_y = 0;
  g_crush_x = g_crush_y = g_crush_tick = 0;
  g_level = 0;
  g_screen_yoff = 0;
  g_event = g_event_gadget = 0;
  g_float_x = g_float_y = g_float_speed = g_float_color = 0;
  g_float_text.clear();
  shell_variables_clear();

  // From here on come the values that differ from 0 or empty. They have to follow the clearing
  // above, which would otherwise wipe whatever they put into those variables and tables.
  g_event_timeout = 1;
  g_title = "Velmora [ Remake ] v0.5 Linux 32";
  g_version_text = "v0.5 Linux 32";
  g_set_name = "a";
  anim_set_initial_rows();
  cave_state_start_values();
  // Besides choosing the first screen, this replaces an ended state left by an earlier run, which
  // would make startup_chain_run stop after the launcher.
  g_game_state = game_state::main_menu_entry;
}

void program_start(int argc, char** argv) {
  // Before any SDL call: the audio opens early, and SDL's handlers would
  // turn the signal into an event only some screens read.
  end_signals_watch();
  locale_init_from_environment();
  strbuf_init();
  gui_init(argc, argv);
  memory_init();
  vector_draw_init();
  image_codec_init();
  image_use_bmp_codec();
  list_init();
  image_init();
  draw_init();
  map_init();
  event_init();
  window_init();
  gadget_init();
  requester_init();
  array_init();
  process_init();
  file_init();
  music_init();
  sprite_init();
  keyboard_init();
  image_use_png_decoder();
  sound_init();
  sound_use_ogg_decoder();
  mouse_init();
  // Must be done before the start-up chain: the launcher overwrites some of these values with the
  // player's choices, and keeps them when it has no window.
  program_tables_start_values();
}

// Also runs when start-up stopped early. Closing the launcher, for example, skips the screen and
// all resources, yet every routine here is still called, so each must cope with having nothing to
// release.
void runtime_end_all() {
  runtime_end_stub();
  music_free_all();
  sound_free_all();
  file_close_all();
  sprite_free_all();
  keyboard_end();
  mouse_end();
  screen_end();
  window_close_all();
  event_end();
  image_free_all();
  vector_draw_end();
  object_end();
  gui_end();
  screen_plugin_unload();
  memory_end();
}

int program_main(int argc, char** argv) {
  program_exit_status_clear();
  program_start(argc, argv);
  startup_chain_run();
  // Entered even after a start-up step has ended the program; there is no early return, so the end
  // routines below are reached on every path.
  control_run();
  runtime_end_all();
  strbuf_free();
  return program_exit_status();
}
