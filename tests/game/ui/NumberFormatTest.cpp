/*
 * Checks how whole amounts are shortened for display: digits past the first decimal are dropped,
 * so 999999 gives 999.9K instead of rounding up to 1000.0K, and negative amounts keep their full
 * digits.
 */
#include "game/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberFormat, AbbreviatesTruncatingOneDecimal) {
  struct Case {
    int64_t in;
    const char* out;
  } cases[] = {
      {0, "0"},           {999, "999"},        {1000, "1.0K"},    {1050, "1.0K"},
      {1234, "1.2K"},     {12345, "12.3K"},    {999999, "999.9K"}, {1000000, "1.0M"},
      {1999999, "1.9M"},  {2147483647, "2.1B"}, {1000000000000000000, "1.0S"},
      {std::numeric_limits<int64_t>::max(), "9.2S"},
      {-123456, "-123456"}, {-2500, "-2500"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::Abbreviate(c.in), c.out) << c.in;
}
