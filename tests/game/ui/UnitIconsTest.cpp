/*
 * Checks the pictures made for units and stats, both without a graphics context, where a unit gets
 * a drawn badge, and with one, where its figure is rendered. The fixture loads the content and
 * picks one unit a side, and ExpectIconShape holds badge and render to the same outline. Pictures
 * are compared by pointer to show that they are cached.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/ui/StatIcons.h"
#include "game/ui/UnitIcons.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/templates/BoardTemplate.h"

namespace {

// The shipped content with the unit builders, and one unit of each side.
struct IconFixture {
  engine::Engine e;
  ChampionData* player = nullptr;
  ChampionData* enemy = nullptr;
  IconFixture() {
    std::string error;
    // A constructor cannot use ASSERT, which returns, so a failed load is only recorded here. The
    // unit pointers stay null without a database, and the tests assert them before use.
    if (!game::LoadContent(MB_CONTENT_DIR, e, &error)) ADD_FAILURE() << error;
    RegisterBoardTemplates();
    if (auto* db = GameDatabase::Instance()) {
      player = db->GetChampionOrigin(ChampionOrigin::Type::Melee, ChampionOrigin::Team::Player)->upgradeTree.at(2);
      enemy = db->GetChampionOrigin(ChampionOrigin::Type::Range, ChampionOrigin::Team::Enemy)->upgradeTree.at(0);
    }
  }
};

// A failed ASSERT leaves just this helper; the calling test goes on.
void ExpectIconShape(const engine::ui::Sprite& s) {
  ASSERT_TRUE(s.image);
  const engine::Image& img = *s.image;
  ASSERT_EQ(img.Width(), UnitIcons::kSize);
  ASSERT_EQ(img.Height(), UnitIcons::kSize);
  const int n = UnitIcons::kSize - 1;
  for (auto [x, y] : {std::pair{0, 0}, {n, 0}, {0, n}, {n, n}}) EXPECT_EQ(img.Get(x, y).a, 0) << x << "," << y;
  // The window is 21 by 21, 441 pixels, so more than 300 means that over two thirds of it is
  // nearly solid.
  int opaque = 0;  // around the centre, where the figure is
  for (int y = n / 2 - 10; y <= n / 2 + 10; ++y)
    for (int x = n / 2 - 10; x <= n / 2 + 10; ++x) opaque += img.Get(x, y).a > 200;
  EXPECT_GT(opaque, 300);
}

TEST(UnitIcons, HeadlessBadgeIsSquareTransparentOutsideAndOneAPerUnit) {
  IconFixture f;
  ASSERT_TRUE(f.player && f.enemy);
  auto p = UnitIcon(*f.player);
  ASSERT_TRUE(p);
  ExpectIconShape(*p);
  EXPECT_EQ(UnitIcon(*f.player), p) << "made once per unit";
  auto q = UnitIcon(*f.enemy);
  EXPECT_NE(q, p);
  // The badge carries the side's colour: player blue, enemy red, just inside the rim.
  const glm::u8vec4 pc = p->image->Get(UnitIcons::kSize / 2, 22), qc = q->image->Get(UnitIcons::kSize / 2, 22);
  EXPECT_GT(pc.b, pc.r);
  EXPECT_GT(qc.r, qc.b);
  if (const char* dir = std::getenv("MB_SHOT_DIR")) q->image->SavePng(std::string(dir) + "/unit_badge.png");
  // A unit with no builder still gets a picture.
  ChampionData bare;
  bare.unique_name = "bare";
  ASSERT_TRUE(UnitIcon(bare));
  ExpectIconShape(*UnitIcon(bare));
}

TEST(StatIcons, DrawnOncePerEngineAndSize) {
  // Kept outside the block so the first engine's sprite is still alive at the last check. Were it
  // freed, a new sprite could land on the same address and look equal.
  std::shared_ptr<engine::ui::Sprite> heart;
  {
    engine::Engine e;
    heart = StatIcons::Heart();
    ASSERT_TRUE(heart && heart->image);
    EXPECT_EQ(StatIcons::Heart(), heart) << "a reload shows the same picture";
    EXPECT_NE(StatIcons::Sword(), heart);
    EXPECT_NE(StatIcons::Heart(48), heart);
    EXPECT_EQ(StatIcons::Heart(48)->image->Width(), 48);
  }
  engine::Engine other;
  EXPECT_NE(StatIcons::Heart(), heart) << "another engine draws its own";
}

TEST(UnitIcons, RenderedWithGLOnATransparentBackground) {
  engine::WindowOptions wo;
  wo.hidden = true;
  std::string error;
  // Opened before the fixture, so it is destroyed after it and the engine goes first. Where no
  // window can be had, the test is skipped, not failed.
  auto window = engine::Window::Open(wo, &error);
  if (!window) GTEST_SKIP() << error;
  IconFixture f;
  ASSERT_TRUE(window->Attach(f.e, &error)) << error;
  ASSERT_TRUE(f.e.System<engine::RenderSystem>().HasContext());
  ASSERT_TRUE(f.player);
  // Counts the engine's scene objects, to show that rendering an icon leaves none behind.
  auto count = [&] {
    size_t n = 0;
    f.e.ForEachObject([&](engine::SceneObject&) { ++n; });
    return n;
  };
  const size_t before = count();
  auto s = UnitIcon(*f.player);
  ASSERT_TRUE(s);
  EXPECT_NE(s, UnitIcons::Badge(ChampionOrigin::Team::Player, 0)) << "the figure, not the drawn badge";
  ExpectIconShape(*s);
  EXPECT_EQ(count(), before) << "the figure is removed again";
  if (const char* dir = std::getenv("MB_SHOT_DIR")) s->image->SavePng(std::string(dir) + "/unit_icon.png");
}

}  // namespace
