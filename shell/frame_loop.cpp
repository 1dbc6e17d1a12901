// One pass of the game frame loop: every period of the game is a count of
// these passes.
#include "shell/frame_loop.h"

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "cave/frame_rules.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "presentation/anim.h"
#include "presentation/images.h"
#include "presentation/screens.h"
#include "presentation/sound_flush.h"
#include "shell/control.h"
#include "shell/frame_data.h"
#include "shell/frame_input.h"
#include "shell/level.h"
#include "shell/level_flow.h"

namespace {

constexpr int32_t troll_cycle_last = 10;  // the bob cycle is 0..10
constexpr int32_t troll_turn = 5;         // up below it, down above it
constexpr int32_t troll_up = 5;
constexpr int32_t troll_down = 0;
constexpr int32_t walk_delay = 10;

// Walk modes: which walking range the player's row holds.
constexpr int32_t walk_still = 0;
constexpr int32_t walk_right = 1;
constexpr int32_t walk_left = 2;
constexpr int32_t walk_up_left = 3;
constexpr int32_t walk_up_right = 4;
constexpr int32_t walk_down_left = 5;
constexpr int32_t walk_down_right = 6;

void player_row_set(int32_t first, int32_t last, int32_t delay) {
  // The countdown stays: the tick goes on with the row's own phase.
  anim_image(cell_player) = first;
  anim_first(cell_player) = first;
  anim_last(cell_player) = last;
  anim_delay(cell_player) = delay;
}

void player_row_walk(int32_t first, int32_t mode) {
  player_row_set(first, first + 3, walk_delay);
  g_player_walk_mode = mode;
}

void level_clock() {
  if (!frame_level_clock()) return;
  float_show(wrap_add(player_x, -1), player_y, "TIME IS OVER", color_rgb(249, 0, 2), 1);
}

void game_over_tune_start() {
  if (player_alive == 0 && lives == 1 && game_over_tune == tune_not_started) {
    sound_play_flags(snd_game_over, sound_flag_loop);
    sound_set_volume(snd_game_over, 15);
    game_over_tune = tune_started;
  }
}

void troll_bob_step() {
  if (player_alive != 0 || show_troll != 1) return;
  g_troll_timer = g_troll_timer == troll_cycle_last ? 0 : wrap_add(g_troll_timer, 1);
  if (g_troll_timer < troll_turn) troll_bob = troll_up;
  if (g_troll_timer > troll_turn) troll_bob = troll_down;
}

}  // namespace

void game_player_images() {
  g_key_right = key_pushed(key_right) != 0 || key_pushed(key_d) != 0 ? 1 : 0;
  g_key_left = key_pushed(key_left) != 0 || key_pushed(key_a) != 0 ? 1 : 0;
  g_key_up = key_pushed(key_up) != 0 || key_pushed(key_w) != 0 ? 1 : 0;
  g_key_down = key_pushed(key_down) != 0 || key_pushed(key_s) != 0 ? 1 : 0;
  g_key_any = g_key_right == 1 || g_key_left == 1 || g_key_up == 1 || g_key_down == 1 ? 1 : 0;

  // A push being prepared shows the push image and nothing else.
  if (g_key_right == 1 && push_countdown != push_idle) {
    player_row_set(img_player_push_right, img_player_push_right, 0);
    return;
  }
  if (g_key_left == 1 && push_countdown != push_idle) {
    player_row_set(img_player_push_left, img_player_push_left, 0);
    return;
  }
  // Later rules overwrite earlier ones; a range restarts only when the mode
  // changes, so a held direction keeps its walk animation running.
  if (g_key_any == 0) {
    player_row_set(img_player_still, img_player_still, 0);
    g_player_walk_mode = walk_still;
  }
  if (facing_x == facing_right && g_key_right == 1 && push_countdown == push_idle && g_player_walk_mode != walk_right)
    player_row_walk(img_player_walk_right, walk_right);
  if (facing_x == facing_left && g_key_left == 1 && push_countdown == push_idle && g_player_walk_mode != walk_left)
    player_row_walk(img_player_walk_left, walk_left);
  if (facing_y == facing_up && facing_x == facing_left && g_key_up == 1 && g_player_walk_mode != walk_up_left)
    player_row_walk(img_player_walk_left, walk_up_left);
  if (facing_y == facing_up && facing_x == facing_right && g_key_up == 1 && g_player_walk_mode != walk_up_right)
    player_row_walk(img_player_walk_right, walk_up_right);
  if (facing_y == facing_down && facing_x == facing_left && g_key_down == 1 && g_player_walk_mode != walk_down_left)
    player_row_walk(img_player_walk_left, walk_down_left);
  if (facing_y == facing_down && facing_x == facing_right && g_key_down == 1 && g_player_walk_mode != walk_down_right)
    player_row_walk(img_player_walk_right, walk_down_right);
}

void game_restart_level() {
  lives = wrap_add(lives, -1);
  exit_state = exit_closed;
  diamonds_collected = 0;
  float_clear_all();
  creature_clear_all();
  player_alive = 1;
  if (lives > 0) {
    level_load();
    return;
  }
  sound_stop(snd_game_over);
  sound_stop(snd_slime);
  game_over_tune = tune_not_started;
  // The ENTER that chose "RESTART LEVEL" is still down for a while.
  g_menu_entry_wait = 1;
  control_goto(game_state::main_menu_entry);
}

void game_frame_pass() {
  frame_input_take(nullptr);
  float_rise();
  level_clock();
  anim_tick_all();
  draw_game_screen();
  frame_rules_on_periods(sound_flush_requests);
  game_player_images();
  game_over_tune_start();
  if (player_alive == 0 && key_pushed(key_r) != 0) {
    game_restart_level();
    return;
  }
  if (key_pushed(key_escape) != 0 && player_alive != 0) {
    // The pause menu takes the next frames; "RETURN TO GAME" runs the rest.
    control_goto(game_state::paused);
    return;
  }
  game_frame_pass_rest();
}

void game_frame_pass_rest() {
  troll_bob_step();
  level_check_exit_and_bonus();
}
