// Writes small four-channel "M.K." tracker modules byte by byte for tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct mod_sample {
  std::vector<std::int8_t> data;  // even length
  std::int32_t volume = 64;       // 0..64
  std::int32_t loop_start = 0;    // bytes, even
  std::int32_t loop_length = 0;   // bytes, even; 0 = no loop
};

struct mod_note {
  std::int32_t pattern = 0;
  std::int32_t row = 0;      // 0..63
  std::int32_t channel = 0;  // 0..3
  std::int32_t sample = 0;   // 1..31, 0 = none
  std::int32_t period = 0;   // Amiga period, 0 = none (428 is C-2)
  std::int32_t effect = 0;
  std::int32_t param = 0;
};

inline std::string mod_file(const std::vector<std::uint8_t>& orders, std::int32_t patterns,
                            const std::vector<mod_note>& notes, const std::vector<mod_sample>& samples) {
  constexpr std::int32_t rows = 64, channels = 4, sample_slots = 31;
  std::string out;
  auto put = [&out](std::int32_t byte) { out.push_back(static_cast<char>(byte & 0xff)); };
  auto put_word = [&put](std::int32_t word) {  // big-endian
    put(word >> 8);
    put(word);
  };

  std::string title = "test tune";
  title.resize(20, '\0');
  out += title;
  for (std::int32_t s = 0; s < sample_slots; ++s) {
    out.append(22, '\0');  // name
    if (s < static_cast<std::int32_t>(samples.size())) {
      const mod_sample& smp = samples[s];
      put_word(static_cast<std::int32_t>(smp.data.size()) / 2);
      put(0);  // finetune
      put(smp.volume);
      put_word(smp.loop_start / 2);
      put_word(smp.loop_length > 0 ? smp.loop_length / 2 : 1);
    } else {
      put_word(0);
      put(0);
      put(0);
      put_word(0);
      put_word(1);
    }
  }
  put(static_cast<std::int32_t>(orders.size()));
  put(127);  // restart byte
  for (std::int32_t i = 0; i < 128; ++i) put(i < static_cast<std::int32_t>(orders.size()) ? orders[i] : 0);
  out += "M.K.";

  std::vector<std::uint8_t> cells(static_cast<std::size_t>(patterns) * rows * channels * 4, 0);
  for (const mod_note& n : notes) {
    std::size_t at = ((static_cast<std::size_t>(n.pattern) * rows + n.row) * channels + n.channel) * 4;
    cells[at] = static_cast<std::uint8_t>((n.sample & 0xf0) | ((n.period >> 8) & 0x0f));
    cells[at + 1] = static_cast<std::uint8_t>(n.period & 0xff);
    cells[at + 2] = static_cast<std::uint8_t>(((n.sample & 0x0f) << 4) | (n.effect & 0x0f));
    cells[at + 3] = static_cast<std::uint8_t>(n.param & 0xff);
  }
  out.append(cells.begin(), cells.end());
  for (const mod_sample& smp : samples)
    for (std::int8_t b : smp.data) put(b);
  return out;
}

// A looping square wave that sounds whenever a note plays.
inline mod_sample mod_square_sample() {
  mod_sample s;
  for (std::int32_t i = 0; i < 64; ++i) s.data.push_back(i < 32 ? 100 : -100);
  s.loop_start = 0;
  s.loop_length = 64;
  return s;
}

// Order list {1, 2}: pattern 1 for the first 7.68 s (64 rows at the default
// speed 6, tempo 125), then pattern 2; pattern 0 is never played. A note
// starts at the top of both patterns and keeps sounding.
inline std::string mod_test_tune() {
  return mod_file({1, 2}, 3, {{1, 0, 0, 1, 428, 0, 0}, {2, 0, 0, 1, 428, 0, 0}}, {mod_square_sample()});
}

// Like mod_test_tune, but a pattern break after the second row makes each
// pattern last 240 ms, so the song ends after 480 ms.
inline std::string mod_short_tune() {
  constexpr std::int32_t pattern_break = 0xd;
  return mod_file({1, 2}, 3,
                  {{1, 0, 0, 1, 428, 0, 0},
                   {1, 1, 1, 0, 0, pattern_break, 0},
                   {2, 0, 0, 1, 428, 0, 0},
                   {2, 1, 1, 0, 0, pattern_break, 0}},
                  {mod_square_sample()});
}
