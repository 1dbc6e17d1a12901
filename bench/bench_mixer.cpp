// Cost of the sound calls a game tick makes: a play claims a channel of a
// sound decoded at load, nothing more.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace {
// A 0.1 s 44100 Hz 16-bit stereo WAV of a square tone.
std::string write_wav() {
  constexpr std::int32_t frames = 4410;
  std::string path = "/tmp/velmora-bench-tone.wav";
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + frames * 4);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out << "data";
  u32(frames * 4);
  for (std::int32_t i = 0; i < frames; ++i) {
    auto s = static_cast<std::uint16_t>((i / 50) % 2 != 0 ? 8000 : -8000);
    u16(s);
    u16(s);
  }
  return path;
}

void BM_FlushOfNineSounds(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sound_init();
  std::string path = write_wav();
  for (std::int32_t n = 1; n <= 9; ++n) sound_load(n, path);
  for (auto _ : state) {
    for (std::int32_t n = 1; n <= 9; ++n) sound_play_ex(n, sound_flag_overlap, 100);
    for (std::int32_t n = 1; n <= 9; ++n) sound_stop(n);
  }
  sound_free_all();
  std::remove(path.c_str());
}
BENCHMARK(BM_FlushOfNineSounds);
}  // namespace

BENCHMARK_MAIN();
