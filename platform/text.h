// Numbers to text and back, and the numbers that pack a colour.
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
// The game's colour number: red + green * 256 + blue * 65536.
constexpr int32_t color_rgb(int32_t red, int32_t green, int32_t blue) { return red + green * 256 + blue * 65536; }
// The channels (0..255) of a colour number.
constexpr int32_t color_red(int32_t color) { return color & 0xff; }
constexpr int32_t color_green(int32_t color) { return (color >> 8) & 0xff; }
constexpr int32_t color_blue(int32_t color) { return (color >> 16) & 0xff; }
