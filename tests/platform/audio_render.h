// Reading the mixer's output in the sound and music tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio_seam.h"

// The loudest sample from the given one on.
inline std::int32_t peak(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
  std::int32_t p = 0;
  for (std::size_t i = from; i < samples.size(); ++i) p = std::max(p, std::abs(std::int32_t{samples[i]}));
  return p;
}

// The next frames the mixer makes, two samples each.
inline std::vector<std::int16_t> render(std::int32_t frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  EXPECT_EQ(seam_audio_render(out.data(), frames), frames);
  return out;
}
