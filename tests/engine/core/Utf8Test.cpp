/*
 * Feeds valid and broken byte strings through ToValidUtf8 and IsValidUtf8 and checks that the two
 * agree. Valid text must come back unchanged, and repaired text must itself be valid.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

using namespace engine;

TEST(Utf8Test, WellFormedTextPassesAndEveryBadByteBecomesOneReplacement) {
  // U+FFFD in UTF-8. A broken sequence yields one per byte, so a three-byte surrogate gives three.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
      {"cut \xE2\x82", "cut " + r + r},                  // a character cut short at the end
      {"\xC0\xAF", r + r},                                // overlong '/'
      {"\xED\xA0\x80", r + r + r},                        // a surrogate half
      {"\xF4\x90\x80\x80", r + r + r + r},                // past U+10FFFF
      {"\xFF" "a\x80", r + "a" + r},                      // stray bytes
      {std::string("nul\0ok", 6), std::string("nul\0ok", 6)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToValidUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
    EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.in)));
  }
}
