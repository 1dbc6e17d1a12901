// The frame deadline arithmetic, apart from any clock so it can be tested.
#include "platform/frame_pacing.h"

std::int64_t frame_pacing_next(frame_deadline& deadline, std::int64_t now_us, std::int64_t frame_us) {
  std::int64_t due = deadline.due_us + frame_us;
  if (!deadline.started || frame_us <= 0 || now_us - due > frame_us) due = now_us;
  deadline.started = true;
  deadline.due_us = due;
  return due;
}
