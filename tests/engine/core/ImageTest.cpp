#include <gtest/gtest.h>

#include "engine/core/Image.h"

namespace {

using engine::Image;

// Shrinking weighs colour by alpha: a lone opaque pixel among transparent black ones keeps its
// colour (no dark fringe) and gives its share of coverage.
TEST(Image, ResizedAveragesCoverageNotTransparentColour) {
  Image big(4, 4);
  big.Set(0, 0, {200, 40, 20, 255});
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) big.Set(x, y, {0, 0, 255, 255});
  const Image small = big.Resized(2, 2);
  ASSERT_EQ(small.Width(), 2);
  ASSERT_EQ(small.Height(), 2);
  EXPECT_EQ(small.Get(0, 0), glm::u8vec4(200, 40, 20, 64));
  EXPECT_EQ(small.Get(1, 1), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(small.Get(1, 0), glm::u8vec4(0, 0, 0, 0));
  // Enlarging repeats pixels.
  const Image up = small.Resized(4, 4);
  EXPECT_EQ(up.Get(3, 3), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(up.Get(1, 1), glm::u8vec4(200, 40, 20, 64));
}

TEST(Image, DrawOverBlendsStraightAlpha) {
  Image base(1, 1, {0, 0, 255, 255});
  Image top(1, 1, {255, 0, 0, 128});
  base.DrawOver(top);
  EXPECT_EQ(base.Get(0, 0), glm::u8vec4(128, 0, 127, 255));
  Image clear(1, 1);
  clear.DrawOver(Image(1, 1, {10, 20, 30, 0}));
  EXPECT_EQ(clear.Get(0, 0).a, 0) << "nothing over nothing stays clear";
}

}  // namespace
