#include <glm/gtc/quaternion.hpp>

#include "UITestFixture.h"

namespace engine::ui::test {
namespace {

using LayoutTest = UIFixture;

void ExpectRect(glm::vec4 got, glm::vec4 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.z, want.z, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
}

TEST_F(LayoutTest, AnchorsAndPivotFollowTheScreenSize) {
  // A top-right badge, a bottom bar stretched across, and a centred panel.
  RectTransform* badge = UIBuilder::CreateRect(engine, "Badge", Root());
  badge->Place({1, 1}, {-20, -20}, {200, 100}, {1, 1});
  RectTransform* bar = UIBuilder::CreateRect(engine, "Bar", Root());
  bar->SetAnchors({0, 0}, {1, 0});
  bar->pivot = {0.5f, 0};
  bar->anchoredPosition = {0, 30};
  bar->sizeDelta = {-40, 150};
  RectTransform* panel = UIBuilder::CreateRect(engine, "Panel", Root(), {0, 100}, {600, 400});

  struct Case {
    glm::vec2 screen;
    float match;
    glm::vec4 badge, bar, panel;
  };
  const Case cases[] = {
      // Reference size: one pixel per unit.
      {{1080, 1920}, 0.5f, {860, 1800, 200, 100}, {20, 30, 1040, 150}, {240, 860, 600, 400}},
      // Half size: everything halves.
      {{540, 960}, 0.5f, {430, 900, 100, 50}, {10, 15, 520, 75}, {120, 430, 300, 200}},
      // Wide screen matched on height: scale 1, the canvas is 1920 units wide.
      {{1920, 1920}, 1.f, {1700, 1800, 200, 100}, {20, 30, 1880, 150}, {660, 860, 600, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    canvas->matchWidthOrHeight = c.match;
    ExpectRect(badge->ScreenRect(c.screen), c.badge);
    ExpectRect(bar->ScreenRect(c.screen), c.bar);
    ExpectRect(panel->ScreenRect(c.screen), c.panel);
  }
}

TEST_F(LayoutTest, ChildrenFollowParentRectRotationAndScale) {
  RectTransform* parent = UIBuilder::CreateRect(engine, "Parent", Root(), {0, 0}, {400, 200});
  RectTransform* child = UIBuilder::CreateRect(engine, "Child", &parent->GetTransform());
  child->Stretch(10);  // 380 x 180 inside the parent
  glm::vec2 screen(1080, 1920);
  ExpectRect(child->ScreenRect(screen), {350, 870, 380, 180});

  // Scale 2 and a quarter turn about the parent's pivot (the screen centre).
  parent->GetTransform().SetLocalScale({2, 2, 1});
  parent->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
  ExpectRect(child->ScreenRect(screen), {540 - 180, 960 - 380, 360, 760});
  EXPECT_TRUE(child->Layout(screen).Contains({540, 960 + 370}));
  EXPECT_FALSE(child->Layout(screen).Contains({540 + 370, 960}));
}

}  // namespace
}  // namespace engine::ui::test
