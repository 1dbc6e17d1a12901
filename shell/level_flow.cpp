// Exit opening, extra lives and the level-finished screen with its progress
// rewrite.
#include "shell/level_flow.h"

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"
#include "presentation/screens.h"
#include "shell/control.h"
#include "shell/frame_data.h"
#include "shell/level.h"
#include "shell/program.h"
#include "shell/progress.h"

namespace {

void float_text_at(int32_t x, int32_t y, const char* text, int32_t color) {
  g_float_x = x;
  g_float_y = y;
  g_float_text = text;
  g_float_color = color;
  g_float_speed = 1;
  float_spawn();
}

}  // namespace

void level_check_exit_and_bonus() {
  if (exit_state == exit_entered) {
    sound_stop(snd_slime);
    control_goto(game_state::level_finished);
    return;
  }
  if (diamonds_collected >= diamonds_needed && exit_state == exit_closed) {
    sound_play(snd_exit_open);
    float_text_at(player_x, player_y, "EXIT", color_rgb(249, 251, 2));
    cave_set(exit_x, exit_y, cell_exit);
    exit_state = exit_open;
  }
  // One life per frame, however far ahead the score is.
  if (score > next_bonus) {
    next_bonus = wrap_add(next_bonus, bonus_step);
    lives = wrap_add(lives, 1);
    sound_play(snd_extra_life);
    float_text_at(wrap_add(player_x, -1), player_y, "LIFE +1", color_rgb(159, 255, 255));
  }
}

void level_finished_frame() {
  if (full_screen == 0) window_event_wait(g_event_timeout);
  keyboard_examine();
  mouse_examine();
  draw_level_finished();
  if (key_pushed(key_return) == 0) return;

  g_level = wrap_add(g_level, 1);
  int32_t& highest = highest_level(current_set);
  if (highest < g_level) {
    highest = g_level > levels_per_set ? levels_per_set : g_level;
    // A file that cannot be written leaves only the table raised.
    progress_save();
  }
  if (g_level > levels_per_set) g_level = 1;
  exit_state = exit_closed;
  diamonds_collected = 0;
  float_clear_all();
  creature_clear_all();
  score = wrap_add(score, time_left);
  level_load();
}
