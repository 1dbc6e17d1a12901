// Sleeping; under the test seam time does not pass.
#include "platform/delay.h"

#include <chrono>
#include <thread>

#include "platform/seam.h"

void delay_ms(std::int32_t ms) {
  if (seam_enabled() || ms <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
