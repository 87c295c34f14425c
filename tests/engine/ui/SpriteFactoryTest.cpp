/*
 * Checks the pictures that SpriteFactory draws in code, by reading their pixels and by comparing
 * the returned pointers. The first tests look at alpha, size and nine-slice borders with no engine
 * of their own. The last one creates engines in turn, because sprites are shared by shape and
 * parameters for one engine and made afresh for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteFactory.h"

namespace engine::ui {
namespace {

TEST(SpriteFactoryTest, ShapesAreSolidInsideClearOutsideAndSmoothOnEdges) {
  struct Case {
    const char* name;
    std::shared_ptr<Sprite> sprite;
  };
  const Case cases[] = {{"coin", SpriteFactory::Coin(64)},   {"circle", SpriteFactory::Circle(64, {1, 0, 0, 1})},
                        {"star", SpriteFactory::Star(64)},   {"lock", SpriteFactory::Lock(64)},
                        {"gear", SpriteFactory::Gear(64)},   {"hand", SpriteFactory::Hand(64)},
                        {"close", SpriteFactory::Close(64)}, {"check", SpriteFactory::Check(64)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.sprite && c.sprite->image);
    const Image& img = *c.sprite->image;
    EXPECT_EQ(img.Width(), 64);
    EXPECT_EQ(img.Get(0, 0).a, 0);  // corners are clear
    int partial = 0, solid = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Alpha strictly between 0 and 255 marks a smoothed edge pixel. A hard-edged shape would
        // leave partial at 0, and an empty image would leave solid at 0.
        int a = img.Get(x, y).a;
        partial += a > 0 && a < 255;
        solid += a == 255;
      }
    EXPECT_GT(solid, 64);    // a real shape
    EXPECT_GT(partial, 16);  // anti-aliased edges
  }
  // The coin's centre is opaque gold.
  glm::u8vec4 mid = SpriteFactory::Coin(64)->image->Get(32, 40);
  EXPECT_EQ(mid.a, 255);
  EXPECT_GT(mid.r, mid.b);
}

TEST(SpriteFactoryTest, PanelsCarryNineSliceBordersThatCoverTheirCorners) {
  PanelStyle style;
  style.radius = 20;
  style.borderWidth = 4;
  style.lipHeight = 8;
  auto panel = SpriteFactory::Panel(style);
  ASSERT_TRUE(panel->HasBorder());
  const Image& img = *panel->image;
  // With these numbers the borders must be at least 20 + 4 = 24 wide and 20 + 4 + 8 = 32 high, or
  // stretching would distort the rounded corners or the lip.
  EXPECT_GE(panel->border.x, style.radius + style.borderWidth);
  EXPECT_GE(panel->border.y, style.radius + style.borderWidth + style.lipHeight);
  // The left and right borders together must leave at least some width in the middle to stretch.
  EXPECT_LT(panel->border.x + panel->border.z, float(img.Width()));
  EXPECT_EQ(img.Get(0, 0).a, 0);
  EXPECT_EQ(img.Get(img.Width() / 2, img.Height() / 2).a, 255);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST(SpriteFactoryTest, OneEngineMakesEachSpriteOnceAndAnotherEngineAgain) {
  // Declared outside the block so that the first coin outlives its engine. While it is held, its
  // address cannot be used again, so the later inequality really means a new sprite.
  std::shared_ptr<Sprite> first, again;
  {
    Engine e;
    first = SpriteFactory::Coin(64);
    EXPECT_EQ(SpriteFactory::Coin(64), first);
    EXPECT_NE(SpriteFactory::Coin(96), first);  // the size is part of the picture
    EXPECT_NE(SpriteFactory::Star(64), first);
    PanelStyle a, b;
    // Only the radius differs, which is enough to require a separate panel.
    b.radius = a.radius + 1;
    EXPECT_EQ(SpriteFactory::Panel(a), SpriteFactory::Panel(a));
    EXPECT_NE(SpriteFactory::Panel(a), SpriteFactory::Panel(b));
    EXPECT_EQ(SpriteFactory::Circle(64, {1, 0, 0, 1}), SpriteFactory::Circle(64, {1, 0, 0, 1}));
    EXPECT_NE(SpriteFactory::Circle(64, {1, 0, 0, 1}), SpriteFactory::Circle(64, {0, 1, 0, 1}));
  }
  Engine other;
  again = SpriteFactory::Coin(64);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->image->Width(), 64);
}

}  // namespace
}  // namespace engine::ui
