// The clock a cave gives a person: its level time against the stored replay.
// A person is slower than the replay and makes mistakes, so each set keeps its
// clock in a band, and the slack holds the replay's longest wait plus one full
// cycle of what it waits for.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/levelc/level_source.h"

namespace levelc {

constexpr int32_t frames_per_time_unit = 31;
constexpr int32_t frames_per_step = 6;

struct clock_band {
  double low, high;
};

// Set letter to its band of level time over replay time.
inline clock_band band_of_set(char set) {
  switch (set) {
    case 'a': return {1.8, 2.6};  // learning: room for mistakes
    case 'b': return {1.45, 2.0};
    case 'c': return {1.3, 1.5};  // the hardest set
    default: return {1.4, 3.0};   // bonus: puzzles generous, races tight
  }
}

inline int32_t longest_wait(const std::string& steps) {
  int32_t best = 0, run = 0;
  for (char c : steps) {
    run = c == '.' ? run + 1 : 0;
    if (run > best) best = run;
  }
  return best;
}

struct clock_figures {
  double ratio = 0;          // level time / replay time
  int32_t slack = 0;         // frames left when the replay ends
  int32_t slack_needed = 0;  // longest wait plus the cycle it waits for, frames
};

inline clock_figures clock_of(const level& lv) {
  clock_figures f;
  const int32_t level_frames = lv.time * frames_per_time_unit;
  const int32_t replay_frames = static_cast<int32_t>(lv.solution.size()) * frames_per_step;
  f.ratio = replay_frames > 0 ? static_cast<double>(level_frames) / replay_frames : 0;
  f.slack = level_frames - replay_frames;
  f.slack_needed = longest_wait(lv.solution) * frames_per_step + lv.cycle;
  return f;
}

// Empty when the clock fits the set; otherwise what is wrong with it.
inline std::string clock_problem(const level& lv, char set) {
  const clock_figures f = clock_of(lv);
  const clock_band b = band_of_set(set);
  char text[160];
  if (f.ratio < b.low || f.ratio > b.high) {
    std::snprintf(text, sizeof text, "clock ratio %.2f outside %.2f..%.2f", f.ratio, b.low, b.high);
    return text;
  }
  if (f.slack < f.slack_needed) {
    std::snprintf(text, sizeof text, "slack %d frames, the longest wait and its cycle need %d", f.slack,
                  f.slack_needed);
    return text;
  }
  return "";
}

}  // namespace levelc
