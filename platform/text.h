// Numbers to text and back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

using std::int32_t;

// Plain decimal: no leading zeros or blanks, "-" before a negative number.
std::string number_to_text(int32_t value);
// Skips leading blanks and tabs, takes an optional sign, then "$" and hex
// digits, "%" and binary digits, or decimal digits, up to the first other
// character; 0 without digits. Too large a number keeps its low 32 bits.
int32_t text_to_number(std::string_view text);
// red + green * 256 + blue * 65536.
int32_t color_rgb(int32_t red, int32_t green, int32_t blue);
