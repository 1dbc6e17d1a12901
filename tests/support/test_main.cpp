// Test entry: every suite runs with the platform's test seam on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/seam.h"

int main(int argc, char** argv) {
  // No screen or sound card is needed; a test may still pick other drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  seam_enable();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
