// Exit opening, extra lives and the level-finished screen with its progress
// rewrite.
#include "shell/level_flow.h"

#include "cave/cave_data.h"
#include "cave/float_text.h"
#include "cave/frame_rules.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "presentation/screens.h"
#include "shell/control.h"
#include "shell/frame_input.h"
#include "shell/level.h"
#include "shell/progress.h"

void level_check_exit_and_bonus() {
  if (exit_state == exit_entered) {
    sound_stop(snd_slime);
    control_goto(game_state::level_finished);
    return;
  }
  if (frame_exit_opening()) {
    sound_play(snd_exit_open);
    float_show(player_x, player_y, "EXIT", color_rgb(249, 251, 2), 1);
  }
  // One life per frame, however far ahead the score is.
  if (score > next_bonus) {
    next_bonus = wrap_add(next_bonus, bonus_step);
    lives = wrap_add(lives, 1);
    sound_play(snd_extra_life);
    float_show(wrap_add(player_x, -1), player_y, "LIFE +1", color_rgb(159, 255, 255), 1);
  }
}

void level_finished_frame() {
  frame_input_take(nullptr);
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
