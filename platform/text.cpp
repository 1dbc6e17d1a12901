// Numbers to text and back.
#include "platform/text.h"

#include <cstdint>

// Formatting is left to the standard library; parsing is one pass from left to right over blanks,
// sign, base prefix and digits, with the sign applied last.
std::string number_to_text(int32_t value) { return std::to_string(value); }

int32_t text_to_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::uint32_t base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic wraps, which keeps the low 32 bits without overflow.
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    std::uint32_t digit;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else break;
    // A digit too large for the base ends the number like any other character: "%102" stops at the
    // 2 and gives 2.
    if (digit >= base) break;
    value = value * base + digit;
  }
  // Negating while still unsigned keeps "-2147483648" exact: 0 - 2147483648 wraps to itself.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}
