// Any line of a level or progress file converts without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  volatile int32_t value = text_to_number(text);
  (void)value;
  return 0;
}
