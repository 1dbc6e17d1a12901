// Level loading: the level's two files opened and read into the tables, or
// the "Error" box for a missing one.
#include "shell/level.h"

#include "cave/cave_data.h"
#include "cave/frame_rules.h"
#include "cave/level_read.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/control.h"
#include "shell/program.h"
#include "shell/progress.h"

namespace {
constexpr int32_t level_file = 1;

std::string file_line() { return file_read_line(level_file); }
bool file_done() { return file_at_end(level_file); }
// The two readers get their lines through this pair of functions, so they need not know which file
// is open; the same pair serves both files in turn.
constexpr level_lines file_lines{file_line, file_done};

// Returns to its caller after marking the program as ended, so level_load must return at once or
// it would read from a file that never opened.
void level_file_missing(const char* name) {
  message_box("Error", name);
  program_end();
}
}  // namespace

std::string level_path(const std::string& file) {
  // Set "a", level 3 and "map.px" give "data/a/lvl/3/map.px".
  return "data/" + g_set_name + "/lvl/" + number_to_text(g_level) + "/" + file;
}

void game_start() {
  g_level = selected_level(current_set);
  lives = lives_start;
  level_load();
}

void level_load() {
  g_slime_timer = 0;
  if (!file_open_read(level_file, level_path("map.px"))) {
    level_file_missing("map.px");
    return;
  }
  level_read_cave(file_lines);
  // Closed before map0.px is opened, because both use the same file number.
  file_close(level_file);
  sound_stop(snd_slime);
  creature_fast = 0;

  if (!file_open_read(level_file, level_path("map0.px"))) {
    level_file_missing("map0.px");
    return;
  }
  level_read_info(file_lines);
  // Any earlier loop was stopped above, so a restarted level begins it afresh or stays silent.
  if (slime_active == 1) sound_play_ex(snd_slime, sound_flag_loop, 30);
  file_close(level_file);
  control_goto(game_state::game_frame);
}
