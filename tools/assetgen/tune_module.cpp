// Writing a read score as a ProTracker-style "M.K." module with generated 8-bit samples.
#include <algorithm>
#include <cmath>

#include "raster.h"
#include "tune_score.h"

namespace ag {

namespace {
// A sample's bytes and its loop; loop_len 0 plays it once.
struct sample_bytes {
  std::vector<int8_t> data;
  int loop_start = 0, loop_len = 0;
};

// 110 leaves headroom in int8_t: the square's 0.8 becomes 88, and drum peaks above 1 are clamped
// first.
void push_level(sample_bytes& b, double v) {
  b.data.push_back(static_cast<int8_t>(std::lround(std::clamp(v, -1.0, 1.0) * 110)));
}

// Periodic waves hold whole cycles and loop.
void periodic_wave(const tune_sample& s, sample_bytes& b) {
  if (s.wave == "triangle") {
    for (int i = 0; i < 64; ++i) {
      double p = i / 64.0;
      // Rises from -1 at i = 0 to 1 at i = 32, then falls back, so the loop joins without a jump.
      push_level(b, p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
  } else {
    double duty = s.wave == "square" ? 0.5 : 0.25;
    for (int rep = 0; rep < 2; ++rep)
      for (int i = 0; i < 32; ++i) push_level(b, i < 32 * duty ? 0.8 : -0.8);
  }
  b.loop_start = 0, b.loop_len = 64;
}

// Drums, one-shot. Kick and snare play at C-2 (8287 Hz), the hat at C-3 (16574 Hz).
void drum_wave(const tune_sample& s, sample_bytes& b) {
  // Seeded from the text lengths, so the noise doesn't depend on the time of the run.
  rng r(static_cast<uint64_t>(s.wave.size() * 7919 + s.name.size()));
  double rate = s.wave == "hat" ? 16574 : 8287;
  double len = s.wave == "kick" ? 0.25 : (s.wave == "snare" ? 0.18 : 0.06);
  // Must be even, since the header counts words: a snare's 1491 bytes become 1490.
  int n = static_cast<int>(len * rate) & ~1;
  double phase = 0, prev = 0;
  for (int i = 0; i < n; ++i) {
    double t = i / rate, v;
    if (s.wave == "kick") {
      // The phase is summed because the frequency slides from 155 Hz towards 45 Hz.
      phase += 2 * 3.14159265358979 * (45 + 110 * std::exp(-t / 0.03)) / rate;
      v = std::sin(phase) * std::exp(-t / 0.12);
    } else if (s.wave == "snare") {
      phase += 2 * 3.14159265358979 * 190 / rate;
      v = (r.uni() * 2 - 1) * 0.7 * std::exp(-t / 0.05) + std::sin(phase) * 0.5 * std::exp(-t / 0.03);
    } else {
      double x = r.uni() * 2 - 1;
      v = (x - prev) * 0.6 * std::exp(-t / 0.012);
      prev = x;
    }
    double edge = std::min(1.0, (n - 1 - i) / 16.0);
    // The silent first word is what the one-word loop of a one-shot points at; edge brings the
    // last byte to zero.
    push_level(b, i < 2 ? 0 : v * edge);
  }
  b.loop_start = 0, b.loop_len = 0;
}

// An empty slot has no wave and no bytes.
sample_bytes make_sample(const tune_sample& s) {
  sample_bytes b;
  if (s.wave == "square" || s.wave == "pulse" || s.wave == "triangle") periodic_wave(s, b);
  else if (!s.wave.empty()) drum_wave(s, b);
  return b;
}

// Appends to mod strictly in file order, so the calls in tune_module must follow the format's
// layout.
struct module_writer {
  std::vector<uint8_t> mod;

  // Writes exactly n bytes, cutting longer text and filling shorter text with zeros.
  void text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) mod.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  }
  // Big-endian, as the format wants: 1035 becomes 4, 11.
  void word(int v) {
    mod.push_back(static_cast<uint8_t>((v >> 8) & 255));
    mod.push_back(static_cast<uint8_t>(v & 255));
  }
  void sample_header(const tune_sample& s, const sample_bytes& b) {
    text(s.name, 22);
    word(static_cast<int>(b.data.size() / 2));
    mod.push_back(0);  // finetune
    mod.push_back(static_cast<uint8_t>(s.volume));
    word(b.loop_start / 2);
    // A length of one word marks a sample that doesn't loop; a 64-byte loop is written as 32.
    word(b.loop_len > 0 ? b.loop_len / 2 : 1);
  }
  // The song's length, restart position and 128 order slots; returns the highest pattern used.
  int order(const std::vector<int>& order) {
    mod.push_back(static_cast<uint8_t>(order.size()));
    mod.push_back(0);  // the song restarts from its first position
    int highest = 0;
    for (int i = 0; i < tune_max_orders; ++i) {
      int p = i < static_cast<int>(order.size()) ? order[i] : 0;
      mod.push_back(static_cast<uint8_t>(p));
      highest = std::max(highest, p);
    }
    return highest;
  }
  void cell(const tune_cell& x) {
    // The sample's high four bits share a byte with the period's top bits; its low four sit beside
    // the effect.
    mod.push_back(static_cast<uint8_t>((x.sample & 0xF0) | ((x.period >> 8) & 0x0F)));
    mod.push_back(static_cast<uint8_t>(x.period & 0xFF));
    mod.push_back(static_cast<uint8_t>(((x.sample & 0x0F) << 4) | (x.effect & 0x0F)));
    mod.push_back(static_cast<uint8_t>(x.param));
  }
};
}  // namespace

// Samples are generated first because their headers, which need the lengths, come before the
// patterns, while the bytes themselves come last. The score must hold a pattern for each index up
// to the highest in its order.
std::vector<uint8_t> tune_module(const tune_score& score) {
  std::vector<sample_bytes> bytes;
  for (const tune_sample& s : score.samples) bytes.push_back(make_sample(s));
  module_writer w;
  w.text(score.title, 20);
  for (size_t i = 0; i < score.samples.size(); ++i) w.sample_header(score.samples[i], bytes[i]);
  const int highest = w.order(score.order);
  w.text("M.K.", 4);
  for (int p = 0; p <= highest; ++p)
    for (int r = 0; r < tune_rows; ++r)
      for (int c = 0; c < tune_channels; ++c) w.cell(score.patterns[p][r][c]);
  // Same slot order as the headers, as players find each sample by adding up the lengths before
  // it.
  for (const sample_bytes& b : bytes)
    for (int8_t v : b.data) w.mod.push_back(static_cast<uint8_t>(v));
  return w.mod;
}

}  // namespace ag
