// The frame deadline: a steady 20 ms pace that neither drifts nor rushes.
#include <gtest/gtest.h>

#include "platform/frame_pacing.h"

TEST(FramePacing, EachFrameIsDueOneFrameAfterThePreviousDueTime) {
  constexpr std::int64_t frame = 20000;
  // Flips at these times (µs) in one run, and the due times they get; a
  // due time already past means the flip returns at once.
  struct {
    std::int64_t now, due;
    const char* what;
  } flips[] = {
      {1000, 1000, "the first flip starts the pace"},
      {5000, 21000, "early: sleeps to one frame after"},
      {21000, 41000, "on time"},
      {65000, 61000, "a slow frame, 4 ms late: returns at once"},
      {70000, 81000, "the next is due one frame after the last due time, not after now"},
      {121000, 101000, "exactly one frame late still keeps the pace"},
      {121500, 121000, "and catches up"},
      {161001, 161001, "just over a frame late: the pace starts again from now"},
      {170000, 181001, "and goes on from there"},
      {400000, 400000, "a long stall is not made up with a rush of frames"},
      {400001, 420000, "the frame after it is a whole frame again"},
  };
  frame_deadline deadline;
  for (const auto& f : flips) EXPECT_EQ(frame_pacing_next(deadline, f.now, frame), f.due) << f.what;
}

TEST(FramePacing, WithoutAFrameTimeEveryFlipReturnsAtOnce) {
  frame_deadline deadline;
  for (std::int64_t now : {10, 10, 11, 500}) EXPECT_EQ(frame_pacing_next(deadline, now, 0), now);
}
