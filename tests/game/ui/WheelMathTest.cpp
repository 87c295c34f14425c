/*
 * Checks the wheel's arithmetic by itself: which segment an angle falls in, and how gold is shared
 * and multiplied without overflow.
 */
#include "game/ui/WheelMath.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WheelMath, SixSegmentsAreHalfOpenAroundTheirCentres) {
  const std::vector<int64_t> m{2, 3, 4, 5, 6, 10};
  EXPECT_FLOAT_EQ(WheelMath::SegmentArc(m.size()), 60.f);
  // Segment 0 runs from 330 through 0 up to 30, and a border belongs to the segment after it.
  // Angles wrap: -15 is 345 and gives 2, 390 is 30 and gives 3.
  struct Case {
    float angle;
    int64_t want;
  } cases[] = {
      {0, 2},   {29.9f, 2}, {30, 3},   {89.9f, 3}, {90, 4},   {270, 10},
      {329.9f, 10}, {330, 2}, {359.9f, 2}, {360, 2}, {-15, 2}, {390, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(WheelMath::MultiplierAt(c.angle, m), c.want) << c.angle;
}

TEST(WheelMath, CountThatDoesNotDivide360StaysInsideTheList) {
  // 7 segments: arc 51 degrees leaves a 3-degree sliver past the last segment.
  const std::vector<int64_t> m{1, 2, 3, 4, 5, 6, 7};
  for (float a = 0; a < 360; a += 0.5f) EXPECT_LT(WheelMath::SegmentAt(a, m.size()), m.size()) << a;
  // An empty list multiplies by 1, leaving the earning as it is.
  EXPECT_EQ(WheelMath::MultiplierAt(0, {}), 1);
}

TEST(WheelMath, EarnedGoldIsTheTruncatedShareOfTheEarning) {
  EXPECT_EQ(WheelMath::EarnedGold(100, 1, 1), 100);
  EXPECT_EQ(WheelMath::EarnedGold(100, 250, 1000), 25);
  EXPECT_EQ(WheelMath::EarnedGold(100, 999, 1000), 99);
  EXPECT_EQ(WheelMath::EarnedGold(640, 300, 1200), 160);
  EXPECT_EQ(WheelMath::EarnedGold(100, 5, 0), 0);
  // A product past 64 bits is divided exactly instead of wrapping.
  const int64_t big = int64_t{1} << 40;
  EXPECT_EQ(WheelMath::EarnedGold(big, big, big), big);
  // Multiplication stops at the largest value.
  EXPECT_EQ(WheelMath::SaturatingMul(std::numeric_limits<int64_t>::max(), 3), std::numeric_limits<int64_t>::max());
}
