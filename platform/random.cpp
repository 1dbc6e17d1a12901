// Uniform random integers, seeded from the clock at first use.
#include "platform/random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& generator() {
  static std::mt19937 gen(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen;
}
}  // namespace

int32_t random_range(int32_t max, int32_t min) {
  if (min > max) std::swap(min, max);
  std::uniform_int_distribution<int32_t> dist(min, max);
  return dist(generator());
}

void random_seed(std::uint32_t seed) { generator().seed(seed); }
