// Test entry: every suite runs with the platform's test seam on.
#include <gtest/gtest.h>

#include "platform/seam.h"

int main(int argc, char** argv) {
  seam_enable();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
