// The cave world's program-wide tables: grid, game state, creatures, blast
// centre, pending crush, sound requests, level number and set letter.
#pragma once
#include <cstdint>
#include <string>

using std::int32_t;

// Cell codes; a code is also the row of the animation table that draws it.
constexpr int32_t cell_empty = 0;
constexpr int32_t cell_dirt = 1;
constexpr int32_t cell_stone = 2;
constexpr int32_t cell_diamond = 3;
constexpr int32_t cell_steel_wall = 4;
constexpr int32_t cell_wall = 5;
constexpr int32_t cell_player = 6;
constexpr int32_t cell_creature_z = 7;
constexpr int32_t cell_creature_x = 8;
constexpr int32_t cell_slime = 9;
constexpr int32_t cell_magic_wall = 10;
constexpr int32_t cell_crystal = 20;
constexpr int32_t cell_exit = 25;
constexpr int32_t cell_blast_diamond = 30;
constexpr int32_t cell_blast_empty = 31;
constexpr int32_t cell_magic_flash = 32;
constexpr int32_t cell_code_max = 33;  // highest code with an animation row

// Sound numbers (request flags 1..10; the rest are played directly).
constexpr int32_t snd_stone = 1;
constexpr int32_t snd_blast = 2;
constexpr int32_t snd_diamond = 3;
constexpr int32_t snd_dirt = 4;
constexpr int32_t snd_push = 5;
constexpr int32_t snd_slime_diamonds = 6;
constexpr int32_t snd_step_empty = 7;
constexpr int32_t snd_step_dirt = 8;
constexpr int32_t snd_magic_wall = 9;
constexpr int32_t snd_exit_open = 10;
constexpr int32_t snd_extra_life = 11;
constexpr int32_t snd_game_over = 13;
constexpr int32_t snd_slime = 20;
constexpr int32_t snd_request_max = 10;

// Creature direction codes: clockwise order is up, right, down, left.
constexpr int32_t dir_up = 1;
constexpr int32_t dir_right = 2;
constexpr int32_t dir_down = 3;
constexpr int32_t dir_left = 4;

// Grid geometry: the level fills columns 1..40, rows 1..22 of a 42 x 24 grid.
constexpr int32_t cave_columns = 42;
constexpr int32_t cave_rows = 24;
constexpr int32_t level_width = 40;
constexpr int32_t level_height = 22;
constexpr int32_t scan_left = 2;
constexpr int32_t scan_right = 39;
constexpr int32_t scan_top = 2;
constexpr int32_t scan_bottom = 21;

constexpr int32_t creature_rows = 100;
constexpr int32_t creature_fields = 6;  // active, x, y, direction, type, turn
constexpr int32_t state_rows = 18;      // g_state's rows of two fields, named below

extern int32_t g_cave[cave_columns][cave_rows];  // [x][y]
extern int32_t g_state[state_rows][2];
extern int32_t g_creature[creature_rows + 1][creature_fields];
extern int32_t g_slime_mark[level_width + 1][level_height + 1];  // slime at the start of a growth
extern int32_t g_sound_request[snd_request_max + 1];
extern int32_t g_sound_volume[snd_request_max + 1];  // volume of each requested sound
extern int32_t g_blast_x;
extern int32_t g_blast_y;
extern int32_t g_crush_x;
extern int32_t g_crush_y;
extern int32_t g_crush_tick;
extern int32_t g_level;
extern std::string g_set_name;

// Every rule reads and writes cells through these. Outside the grid a cell
// reads as steel wall and is never written, so no level can push a rule past
// the table.
inline bool cave_inside(int32_t x, int32_t y) { return x >= 0 && x < cave_columns && y >= 0 && y < cave_rows; }
inline int32_t cave_get(int32_t x, int32_t y) { return cave_inside(x, y) ? g_cave[x][y] : cell_steel_wall; }
inline void cave_set(int32_t x, int32_t y, int32_t code) {
  if (cave_inside(x, y)) g_cave[x][y] = code;
}

// Game-state fields by name, grouped by how long a value holds, each with
// its codes and start values beside it.

// The program's: kept from start to end.
inline int32_t& menu_choice = g_state[13][0];  // main-menu line 1..menu_lines
inline int32_t& menu_key_latch = g_state[13][1];
inline int32_t& pause_choice = g_state[14][0];  // pause-menu line 1..pause_lines
inline int32_t& pause_key_latch = g_state[14][1];
inline int32_t& full_screen = g_state[17][1];  // 1 full screen, 0 a window
inline int32_t& show_troll = g_state[12][1];   // 1: the troll face shows after a death
constexpr int32_t menu_lines = 5;              // four sets, then "EXIT"
constexpr int32_t pause_lines = 3;             // "RESTART LEVEL", "GO TO MENU", "RETURN TO GAME"

// The game's: set when a game starts.
inline int32_t& tick_period = g_state[0][0];  // frames between game ticks, less one
inline int32_t& move_period = g_state[2][0];  // frames between player steps, less one
inline int32_t& score = g_state[9][0];
inline int32_t& next_bonus = g_state[9][1];  // the score past which a life is won
inline int32_t& lives = g_state[11][1];
inline int32_t& game_over_tune = g_state[15][0];  // tune_not_started or tune_started
constexpr int32_t tick_period_start = 9;          // a game tick every 10 frames
constexpr int32_t move_period_start = 5;          // a player step every 6 frames
constexpr int32_t next_bonus_start = 500;
constexpr int32_t bonus_step = 500;  // next_bonus rises by this with each life won
constexpr int32_t lives_start = 5;
constexpr int32_t tune_not_started = 0;
constexpr int32_t tune_started = 3;  // the game-over tune plays

// The level's: set when a level loads.
inline int32_t& player_x = g_state[1][0];
inline int32_t& player_y = g_state[1][1];
inline int32_t& exit_x = g_state[5][0];
inline int32_t& exit_y = g_state[5][1];
inline int32_t& time_left = g_state[6][0];  // time units; one unit is 31 frames
inline int32_t& time_total = g_state[7][0];
inline int32_t& diamonds_needed = g_state[6][1];
inline int32_t& diamonds_collected = g_state[7][1];
inline int32_t& diamond_value = g_state[10][0];
inline int32_t& slime_active = g_state[10][1];   // 1 while the slime grows
inline int32_t& creature_fast = g_state[17][0];  // 1: creatures move every tick, 0: every 2nd
inline int32_t& exit_state = g_state[8][0];      // exit_closed, exit_open or exit_entered
constexpr int32_t exit_closed = 0;               // the exit's cell still holds steel wall
constexpr int32_t exit_open = 1;                 // enough diamonds: the exit shows
constexpr int32_t exit_entered = 2;              // the player walked into it

// The frame's: counted and changed as play goes on.
inline int32_t& tick_countdown = g_state[0][1];  // frames to the next game tick
inline int32_t& move_countdown = g_state[2][1];  // frames to the next player step
inline int32_t& tick_parity = g_state[3][0];     // flips 0/1 with every game tick
inline int32_t& push_countdown = g_state[4][0];  // player steps a push still waits
inline int32_t& player_alive = g_state[4][1];    // 1 alive, 0 dead
inline int32_t& troll_bob = g_state[12][0];      // the troll face's lift, in pixels
inline int32_t& facing_x = g_state[16][0];       // facing_left or facing_right, 0 at first
inline int32_t& facing_y = g_state[16][1];       // facing_up or facing_down, 0 at first
constexpr int32_t push_idle = 5;                 // push_countdown when no push is being prepared
constexpr int32_t facing_left = 1;
constexpr int32_t facing_right = 2;
constexpr int32_t facing_up = 1;
constexpr int32_t facing_down = 2;

// Creature fields by name; rows 1..100 (row 0 is never used by a rule).
inline int32_t& creature_active(int32_t i) { return g_creature[i][0]; }
inline int32_t& creature_x(int32_t i) { return g_creature[i][1]; }
inline int32_t& creature_y(int32_t i) { return g_creature[i][2]; }
inline int32_t& creature_dir(int32_t i) { return g_creature[i][3]; }
inline int32_t& creature_type(int32_t i) { return g_creature[i][4]; }
inline int32_t& creature_turn(int32_t i) { return g_creature[i][5]; }

// Gives g_state and g_sound_volume the start values of a fresh process.
void cave_state_start_values();
// Clears creature_active in rows 0..100.
void creature_clear_all();
