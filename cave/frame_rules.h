// The rules of one game frame on their periods, with their counters: the
// game's frame loop and the level planner run the same steps in its order.
#pragma once
#include <cstdint>

using std::int32_t;

// The periods' counters, one struct so that a planner can keep and restore
// them whole; the fields by name below.
struct frame_counters {
  int32_t time_timer;      // frames into the running time unit
  int32_t creature_timer;  // game ticks since slow creatures last moved
  int32_t slime_timer;     // frames since the slime last grew
  int32_t slime_period;    // the level's slime period, in frames less one
  int32_t blast_timer;     // frames since blast fire last settled
};
extern frame_counters g_frame_counters;
inline int32_t& g_time_timer = g_frame_counters.time_timer;
inline int32_t& g_creature_timer = g_frame_counters.creature_timer;
inline int32_t& g_slime_timer = g_frame_counters.slime_timer;
inline int32_t& g_slime_period = g_frame_counters.slime_period;
inline int32_t& g_blast_timer = g_frame_counters.blast_timer;

constexpr int32_t clock_frames = 30;         // one time unit after 31 frames
constexpr int32_t slow_creature_ticks = 2;   // slow creatures move every 2nd tick
constexpr int32_t blast_settle_frames = 20;  // fire settles every 21 frames

// The level clock; when the time runs out the player dies in a blast of
// diamonds. True on that frame.
bool frame_level_clock();
// After the clock and the drawing: the game tick, the player step, the slime
// and the blasts, each on its period. The tick calls sounds_due (when given)
// between the landing sounds and gravity, to play what is requested so far.
void frame_rules_on_periods(void (*sounds_due)());
// Opens the exit once enough diamonds are taken; true on the frame it opens.
bool frame_exit_opening();
