// The game frame's rule steps on their periods.
#include "cave/frame_rules.h"

#include "cave/cave_data.h"
#include "cave/cave_rules.h"
#include "platform/numbers.h"

// Runs the cave rules at separate rates, each behind a counter that a frame either advances or,
// once it is due, resets while running the rule. The tick's and the player's counters run down to
// 0, the others count up to a limit. The clock and the exit check tell the caller by their result
// when their event happens.
frame_counters g_frame_counters;

namespace {

void game_tick(void (*sounds_due)()) {
  // The frame that finds 0 runs the tick, so a tick_period of 4 gives one tick every 5 frames.
  if (tick_countdown != 0) {
    tick_countdown = wrap_add(tick_countdown, -1);
    return;
  }
  tick_parity = tick_parity == 0 ? 1 : 0;
  cave_queue_landing_sounds();
  if (sounds_due != nullptr) sounds_due();
  cave_apply_gravity();
  creature_check_crushed();
  if (creature_fast != 0) {
    creature_move_all();
  } else {
    // The reset to 0 is followed at once by the increment below, so the timer reads 1, then 2, and
    // the next tick moves again.
    if (g_creature_timer == slow_creature_ticks) {
      creature_move_all();
      g_creature_timer = 0;
    }
    if (g_creature_timer < slow_creature_ticks) g_creature_timer = wrap_add(g_creature_timer, 1);
  }
  creature_check_contacts();
  tick_countdown = tick_period;
}

void player_on_period() {
  if (move_countdown == 0) {
    player_step();
    move_countdown = move_period;
  } else {
    move_countdown = wrap_add(move_countdown, -1);
  }
}

void slime_on_period() {
  if (g_slime_timer == g_slime_period && slime_active == 1) {
    slime_grow();
    g_slime_timer = 0;
  } else {
    g_slime_timer = wrap_add(g_slime_timer, 1);
  }
}

void blasts_on_period() {
  if (g_blast_timer == blast_settle_frames) {
    cave_resolve_blasts();
    g_blast_timer = 0;
  } else {
    g_blast_timer = wrap_add(g_blast_timer, 1);
  }
}

}  // namespace

bool frame_level_clock() {
  // Once the player is dead the timer keeps counting, but time_left stands still.
  if (g_time_timer < clock_frames || player_alive != 1) {
    g_time_timer = wrap_add(g_time_timer, 1);
    return false;
  }
  g_time_timer = 0;
  time_left = wrap_add(time_left, -1);
  if (time_left != 0) return false;
  player_alive = 0;
  // The blast finds the player by position; his cell is cleared first.
  cave_set(player_x, player_y, cell_empty);
  g_blast_x = player_x;
  g_blast_y = player_y;
  cave_blast_diamonds();
  return true;
}

void frame_rules_on_periods(void (*sounds_due)()) {
  game_tick(sounds_due);
  player_on_period();
  slime_on_period();
  blasts_on_period();
}

bool frame_exit_opening() {
  // Leaving exit_closed makes later calls return false, so the opening is reported once.
  if (diamonds_collected < diamonds_needed || exit_state != exit_closed) return false;
  cave_set(exit_x, exit_y, cell_exit);
  exit_state = exit_open;
  return true;
}
