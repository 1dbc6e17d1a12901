// Number conversions the level and progress files depend on.
#include <gtest/gtest.h>

#include "platform/text.h"

TEST(TextToNumber, ReadsTheFileFormatsNumbers) {
  struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"  7", 7},
      {"\t\t 12", 12},
      {"-3", -3},
      {"+3", 3},
      {"$1A", 26},
      {"$ff", 255},
      {"%101", 5},
      {"-$10", -16},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"$", 0},
      {"%2", 0},
      {"7 8", 7},
      {" - 3", 0},
      {"0010", 10},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      // Too large for 32 bits: the low 32 bits are kept, as a 32-bit field would.
      {"4294967297", 1},
      {"2147483648", INT32_MIN},
      {"$1FFFFFFFF", -1},
      {"99999999999999999999", 1661992959},
  };
  for (const auto& c : cases) EXPECT_EQ(text_to_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberToText, PlainDecimal) {
  EXPECT_EQ(number_to_text(0), "0");
  EXPECT_EQ(number_to_text(10), "10");
  EXPECT_EQ(number_to_text(-42), "-42");
  EXPECT_EQ(number_to_text(INT32_MIN), "-2147483648");
}

TEST(ColorRgb, PacksRedGreenBlue) {
  EXPECT_EQ(color_rgb(63, 231, 2), 63 + 231 * 256 + 2 * 65536);
  EXPECT_EQ(color_rgb(0, 0, 0), 0);
}
