// Reading the level files' lines into the cave tables.
#include "cave/level_read.h"

#include "cave/cave_data.h"
#include "cave/frame_rules.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

int32_t read_number(const level_lines& lines) { return text_to_number(lines.next()); }

std::string g_text;
std::size_t g_text_at;

std::string text_next() {
  std::string line;
  while (g_text_at < g_text.size()) {
    const char c = g_text[g_text_at++];
    if (c == '\n') break;
    if (c == '\r') {
      if (g_text_at < g_text.size() && g_text[g_text_at] == '\n') ++g_text_at;
      break;
    }
    if (line.size() < file_line_max) line.push_back(c);
  }
  return line;
}

bool text_at_end() { return g_text_at >= g_text.size(); }

}  // namespace

void level_read_cave(const level_lines& lines) {
  for (int32_t x = 1; x <= level_width; ++x)
    for (int32_t y = 1; y <= level_height; ++y) g_cave[x][y] = read_number(lines);
}

void level_read_info(const level_lines& lines) {
  player_x = read_number(lines);
  player_y = read_number(lines);
  exit_x = read_number(lines);
  exit_y = read_number(lines);
  time_left = read_number(lines);
  time_total = time_left;
  diamonds_needed = read_number(lines);
  diamond_value = read_number(lines);
  const int32_t count = read_number(lines);
  if (count == 0) {
    read_number(lines);
    creature_fast = 0;
  }
  // Records past the table's 100 rows are read and dropped, so the lines
  // after them are still found where the format puts them.
  for (int32_t i = 1; i <= count; ++i) {
    // Past the end every line reads 0; once the table is full nothing more
    // can change, so a huge count does not keep us reading nothing.
    if (i > creature_rows && lines.at_end()) {
      creature_fast = 0;
      break;
    }
    creature_fast = read_number(lines);
    int32_t fields[creature_fields - 1];
    for (auto& f : fields) f = read_number(lines);
    if (i > creature_rows) continue;
    creature_active(i) = 1;
    creature_x(i) = fields[0];
    creature_y(i) = fields[1];
    creature_dir(i) = fields[2];
    creature_type(i) = fields[3];
    creature_turn(i) = fields[4];
  }
  read_number(lines);  // separator
  slime_active = read_number(lines);
  g_slime_period = read_number(lines);
}

level_lines level_lines_of_text(const std::string& text) {
  g_text = text;
  g_text_at = 0;
  return {text_next, text_at_end};
}
