// The menu tune's score as read from its text, between the score reader and the module writer.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ag {

constexpr int tune_rows = 64;     // rows of one pattern
constexpr int tune_channels = 4;  // lead, bass, arp, drums
constexpr int tune_samples = 31;  // sample slots of the module
constexpr int tune_max_orders = 128;
constexpr int tune_drum_channel = 3;
constexpr int tune_arp_channel = 2;

// One row of one channel, as the module stores it.
struct tune_cell {
  int sample = 0, period = 0, effect = 0, param = 0;
};
using tune_pattern = std::vector<std::vector<tune_cell>>;  // [row][channel]

struct tune_sample {
  std::string name, wave;  // wave: square, pulse, triangle, kick, snare, hat
  int volume = 64;
};

struct tune_score {
  std::string title = "velmora";
  std::vector<tune_sample> samples = std::vector<tune_sample>(tune_samples);
  std::vector<tune_pattern> patterns;
  std::vector<int> order;  // pattern numbers of the song, which loops back to its start
};

// Reads the score text; on error returns false and says which line.
bool tune_read(const std::string& text, tune_score& score, std::string& error);
// The module's bytes: header, sample table, order, patterns, then the generated samples.
std::vector<uint8_t> tune_module(const tune_score& score);

}  // namespace ag
