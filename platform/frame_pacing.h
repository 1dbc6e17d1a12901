// The frame deadline: when each flip is due, in microseconds of a steady clock.
#pragma once
#include <cstdint>

struct frame_deadline {
  std::int64_t due_us = 0;  // when the frame just shown was due
  bool started = false;
};

// The time the flip at now_us must return at, and the deadline it leaves:
// one frame after the previous due time, so the pace never drifts; after a
// stall of more than a frame it starts again from now instead of rushing.
std::int64_t frame_pacing_next(frame_deadline& deadline, std::int64_t now_us, std::int64_t frame_us);
