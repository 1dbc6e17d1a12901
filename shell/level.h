// Level files and level loading.
#pragma once
#include <string>

// Starts a game at the level chosen in the menu, with 5 lives.
void game_start();
// Reads the current level's two files into the tables and moves on to the
// game frame loop; a missing file shows its "Error" box and ends the program.
void level_load();
// "data/" + set + "/lvl/" + level + "/" + file.
std::string level_path(const std::string& file);
