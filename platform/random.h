// Uniform random integers, seeded from the clock.
#pragma once
#include <cstdint>

using std::int32_t;

// A uniform integer from min to max, both included (either order works).
int32_t random_range(int32_t max, int32_t min);
// Makes the sequence repeatable (tests).
void random_seed(std::uint32_t seed);
