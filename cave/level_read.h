// A level's two files read from their lines into the cave tables: the cave
// file (880 cell codes, column by column) and the level info file
// (positions, time, goal, creatures, slime).
#pragma once
#include <string>

// Where the reader takes its lines: the next line ("" once none is left)
// and whether none is left.
struct level_lines {
  std::string (*next)();
  bool (*at_end)();
};

// map.px into the grid.
void level_read_cave(const level_lines& lines);
// map0.px into the game state, the creature table and the slime period.
void level_read_info(const level_lines& lines);

// Lines of a text held in memory, split as a file's are (LF, CR or CR LF),
// for a program that makes the level files itself.
level_lines level_lines_of_text(const std::string& text);
