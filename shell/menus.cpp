// The main menu's and the pause menu's control, and the new-game reset.
#include "shell/menus.h"

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/delay.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/music.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "presentation/anim.h"
#include "presentation/screens.h"
#include "shell/control.h"
#include "shell/frame_data.h"
#include "shell/frame_input.h"
#include "shell/frame_loop.h"
#include "shell/level.h"
#include "shell/program.h"
#include "shell/progress.h"

namespace {

constexpr int32_t tune = 1;
constexpr int32_t tune_volume = 15;
constexpr int32_t tune_last_pattern = 255;
constexpr int32_t line_exit = menu_lines;
constexpr int32_t line_restart = 1;
constexpr int32_t line_go_to_menu = 2;
constexpr int32_t line_return = 3;
constexpr int32_t latch_none = 0;
constexpr int32_t latch_up = 1;
constexpr int32_t latch_down = 2;
constexpr int32_t release_poll_ms = 10;
constexpr const char* set_letters[level_sets + 1] = {"", "a", "b", "c", "d"};

// Both menus: one move per press; the latch remembers only the last
// direction, so the other key moves at once.
void menu_cursor(int32_t& choice, int32_t& latch, int32_t bottom) {
  const bool up = key_pushed(key_up) != 0;
  const bool down = key_pushed(key_down) != 0;
  if (up && latch != latch_up) {
    latch = latch_up;
    choice = choice <= 1 ? 1 : choice - 1;
  }
  if (down && latch != latch_down) {
    latch = latch_down;
    choice = choice >= bottom ? bottom : choice + 1;
  }
  if (!up && !down) latch = latch_none;
}

// One latch for both directions: Right wins a press of both.
void menu_level_choice() {
  const int32_t set = menu_choice;
  const bool right = key_pushed(key_right) != 0;
  const bool left = key_pushed(key_left) != 0;
  int32_t& level = selected_level(set);
  if (right && level_key_latch == 0) {
    level_key_latch = 1;
    // Held so a damaged progress file cannot push the sum past 32 bits.
    int32_t next = clamp_add(level, 1);
    if (next > highest_level(set)) next = highest_level(set);
    if (next > levels_per_set) next = levels_per_set;
    level = next;
  }
  if (left && level_key_latch == 0) {
    level_key_latch = 1;
    level = level <= 1 ? 1 : level - 1;
  }
  if (!right && !left) level_key_latch = 0;
}

// One turn of a wait for ENTER to be let go; true once it is up.
bool enter_released_turn() {
  frame_input_take(nullptr);
  if (key_pushed(key_return) == 0) return true;
  delay_ms(release_poll_ms);
  return false;
}

}  // namespace

void menu_main_entry() {
  sound_stop(snd_game_over);
  music_set_volume(tune, tune_volume);
  music_stop(tune);
  music_seek(tune, 0);
  music_play(tune);
}

void menu_main_frame() {
  frame_input_take(&g_event);
  anim_tick_all();
  draw_main_menu();
  if (music_get_pattern(tune) == tune_last_pattern || music_exists(tune) == 0) {
    music_seek(tune, 0);
    music_play(tune);
  }
  menu_cursor(menu_choice, menu_key_latch, menu_lines);
  if (menu_choice >= 1 && menu_choice <= level_sets) menu_level_choice();
  if (key_pushed(key_return) != 0) {
    if (menu_choice >= 1 && menu_choice <= level_sets) {
      current_set = menu_choice;
      game_reset_new();
      g_set_name = set_letters[current_set];
      music_stop(tune);
      game_start();
      // The game has begun: a close event of this frame is lost.
      return;
    }
    if (menu_choice == line_exit) {
      program_end();
      return;
    }
  }
  if (g_event == event_close_window) program_end();
}

void menu_pause_frame() {
  frame_input_take(nullptr);
  anim_tick_all();
  draw_pause_menu();
  menu_cursor(pause_choice, pause_key_latch, pause_lines);
  if (key_pushed(key_return) == 0) return;
  switch (pause_choice) {
    case line_restart: game_restart_level(); break;
    case line_go_to_menu: control_goto(game_state::pause_wait_release); break;
    case line_return: control_goto(game_state::game_frame_resume); break;
    default: break;
  }
}

void menu_pause_wait_turn() {
  if (!enter_released_turn()) return;
  sound_stop(snd_slime);
  control_goto(game_state::main_menu_entry);
}

bool menu_entry_wait_turn() {
  if (g_menu_entry_wait == 0) return true;
  if (!enter_released_turn()) return false;
  g_menu_entry_wait = 0;
  return true;
}

void game_reset_new() {
  tick_period = tick_period_start;
  tick_countdown = 0;
  move_period = move_period_start;
  move_countdown = 0;
  tick_parity = 0;
  push_countdown = 0;  // not the push_idle the player step reloads
  player_alive = 1;
  time_left = 0;
  diamonds_needed = 0;
  time_total = 0;
  diamonds_collected = 0;
  exit_state = exit_closed;
  score = 0;
  next_bonus = next_bonus_start;
  slime_active = 0;
  menu_choice = 1;
  menu_key_latch = 0;
  creature_clear_all();
  float_clear_all();
}
