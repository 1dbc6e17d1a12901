// Level files: the cave file (880 cell codes, column by column) and the
// level info file (positions, time, goal, creatures, slime).
#include "shell/level.h"

#include "cave/cave_data.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/control.h"
#include "shell/frame_data.h"
#include "shell/program.h"
#include "shell/progress.h"

namespace {
constexpr int32_t level_file = 1;

int32_t read_number() { return text_to_number(file_read_line(level_file)); }

void level_file_missing(const char* name) {
  message_box("Error", name);
  program_end();
}
}  // namespace

std::string level_path(const std::string& file) {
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
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) g_cave[x][y] = read_number();
  file_close(level_file);
  sound_stop(snd_slime);
  creature_fast = 0;

  if (!file_open_read(level_file, level_path("map0.px"))) {
    level_file_missing("map0.px");
    return;
  }
  player_x = read_number();
  player_y = read_number();
  exit_x = read_number();
  exit_y = read_number();
  time_left = read_number();
  time_total = time_left;
  diamonds_needed = read_number();
  diamond_value = read_number();
  const int32_t count = read_number();
  if (count == 0) {
    read_number();
    creature_fast = 0;
  }
  // Records past the table's 100 rows are read and dropped, so the lines
  // after them are still found where the format puts them.
  for (int32_t i = 1; i <= count; ++i) {
    // Past the end every line reads 0; once the table is full nothing more
    // can change, so a huge count does not keep us reading nothing.
    if (i > creature_rows && file_at_end(level_file)) {
      creature_fast = 0;
      break;
    }
    creature_fast = read_number();
    int32_t fields[5];
    for (auto& f : fields) f = read_number();
    if (i > creature_rows) continue;
    creature_active(i) = 1;
    creature_x(i) = fields[0];
    creature_y(i) = fields[1];
    creature_dir(i) = fields[2];
    creature_type(i) = fields[3];
    creature_turn(i) = fields[4];
  }
  read_number();  // separator
  slime_active = read_number();
  g_slime_period = read_number();
  if (slime_active == 1) sound_play_ex(snd_slime, sound_flag_loop, 30);
  file_close(level_file);
  control_goto(game_state::game_frame);
}
