// Short OGG Vorbis tones in memory for the sound tests, made by the sound generator's encoder.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/ogg_encode.h"

// A stereo sine tone of `seconds` at 44100 Hz; amplitude 0..1 of full scale.
inline std::string ogg_tone(double seconds, double frequency = 441.0, double amplitude = 0.5) {
  constexpr int rate = 44100;
  const long frames = static_cast<long>(seconds * rate);
  const double step = 2.0 * 3.14159265358979323846 * frequency / rate;
  std::vector<float> stereo(static_cast<size_t>(frames) * 2);
  for (long i = 0; i < frames; ++i) {
    const float v = static_cast<float>(amplitude * std::sin(step * static_cast<double>(i)));
    stereo[static_cast<size_t>(i) * 2] = stereo[static_cast<size_t>(i) * 2 + 1] = v;
  }
  return ag::ogg_encode(stereo, 2, rate, 1);
}
