/*
 * Builds the interface's draw list without a window and checks the commands, indices and vertices
 * in it. Each test sets up widgets under the fixture's canvas or canvases of its own, calls Build,
 * then reads the shared list; after changing a widget it must call Build again, since the list is
 * a snapshot. Widget order, textures, clipping and canvas sort order decide the commands, while
 * fill settings and alpha show up in the vertices. Rects are given as x, y, width, height with y
 * growing upward.
 */
#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIRenderer.h"

namespace engine::ui::test {
namespace {

// The list is kept between builds, and each Build replaces its contents: tests build it repeatedly
// and expect counts for the current scene alone, even zero.
struct DrawListTest : UIFixture {
  UIDrawList list;
  void Build() { BuildUIDrawList(engine, {1080, 1920}, list); }
  // Screen bounds of the vertices of command k.
  glm::vec4 Bounds(size_t k) {
    // at() throws for a command that does not exist, so a wrong k fails the test instead of
    // reading past the end.
    const auto& c = list.commands.at(k);
    // The box starts inside out, so the first vertex sets both corners. It goes through the
    // indices, because the vertex array is shared by all commands and only the indices tell which
    // vertices belong to this one.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      lo = glm::min(lo, list.vertices[list.indices[i]].position);
      hi = glm::max(hi, list.vertices[list.indices[i]].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  UIImage* Filled(FillMethod method, FillOrigin origin, float amount) {
    UIImage* img = UIBuilder::CreateImage(engine, "Bar", Root());
    img->Rect()->Place({0, 0}, {200, 150}, {200, 100});  // 100..300 x 100..200
    img->type = ImageType::Filled;
    img->fillMethod = method;
    img->fillOrigin = origin;
    img->fillAmount = amount;
    return img;
  }
};

// Four widgets give four commands because neighbours in draw order differ in texture. The first
// and last are both untextured but stay apart: joining them would draw the last one beneath the
// panel and its text.
TEST_F(DrawListTest, KnownWidgetsGiveKnownCommandsAndVertices) {
  UIImage* plain = UIBuilder::CreateImage(engine, "Plain", Root());  // no sprite: plain colour
  plain->Rect()->Place({0, 0}, {100, 100}, {100, 100});
  UIImage* panel = UIBuilder::CreateImage(engine, "Panel", Root(), SpriteFactory::RoundedRect(20, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}));
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
  Text* label = UIBuilder::CreateText(engine, "Label", &panel->GetTransform(), "Hi");
  label->outlineWidth = 2;
  UIImage* second = UIBuilder::CreateImage(engine, "Second", Root());  // plain again, after the text
  second->Rect()->Place({1, 1}, {-100, -100}, {50, 50});
  Build();

  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_EQ(list.commands[1].texture, panel->sprite->image);  // nine-slice: 9 quads
  EXPECT_EQ(list.commands[1].indexCount, 9u * 6);
  EXPECT_EQ(list.commands[2].texture, label->ResolvedFont()->Atlas());
  EXPECT_EQ(list.commands[2].indexCount, 2u * 9 * 6);  // two glyphs, eight outline copies + fill
  EXPECT_EQ(list.commands[3].texture, nullptr);
  // In order: plain quad 4, nine-slice 9 * 4 = 36, text 2 glyphs * 9 copies * 4 = 72, plain quad
  // 4, making 116.
  EXPECT_EQ(list.vertices.size(), 4u + 36 + 2 * 9 * 4 + 4);
  // The nine-slice keeps the panel's screen rect.
  glm::vec4 b = Bounds(1);
  // The panel is centred on x = 540 and 600 wide, so its left edge is 540 - 300 = 240.
  EXPECT_NEAR(b.x, 240, 0.01f);
  EXPECT_NEAR(b.z, 600, 0.01f);
}

TEST_F(DrawListTest, FillAmountCutsTheGeometry) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    glm::vec4 bounds;
  };
  // Each expected box is the part of 100..300 x 100..200 that stays visible. Filling from the
  // right at 0.25 keeps 200 * 0.25 = 50 units, starting at 300 - 50 = 250; from the top at 0.3 it
  // keeps 30, starting at 200 - 30 = 170.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {100, 100, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {250, 100, 50, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {100, 100, 200, 50}},
      {FillMethod::Vertical, FillOrigin::Top, 0.3f, {100, 170, 200, 30}},
      // A quarter, clockwise from the top: the upper right quadrant.
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, {200, 150, 100, 50}},
      // Three quarters clockwise from the top: everything but the upper left.
      {FillMethod::Radial360, FillOrigin::Top, 0.75f, {100, 100, 200, 100}},
      {FillMethod::Radial360, FillOrigin::Bottom, 1.f, {100, 100, 200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.method) << "/" << int(c.origin) << "/" << c.amount);
    UIImage* img = Filled(c.method, c.origin, c.amount);
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    glm::vec4 b = Bounds(0);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.z, c.bounds.z, 0.01f);
    EXPECT_NEAR(b.w, c.bounds.w, 0.01f);
    // Removed at once so that the next case's build again holds a single command, which Bounds(0)
    // relies on.
    engine.DestroyImmediate(&img->GetSceneObject());
  }
  // Nothing at all for an empty fill.
  Filled(FillMethod::Radial360, FillOrigin::Top, 0);
  Build();
  EXPECT_TRUE(list.commands.empty());
}

TEST_F(DrawListTest, RadialQuarterCoversOnlyItsQuadrant) {
  Filled(FillMethod::Radial360, FillOrigin::Top, 0.25f);
  // The centre of the bar is (200, 150). Every indexed vertex is checked, with a small allowance
  // for rounding on the two edges that pass through the centre.
  Build();
  // A clockwise quarter from the top: the fan's triangles all lie right of centre and above it.
  for (uint32_t i : list.indices) {
    glm::vec2 p = list.vertices[i].position;
    EXPECT_GE(p.x, 200 - 0.01f);
    EXPECT_GE(p.y, 150 - 0.01f);
  }
}

TEST_F(DrawListTest, HiddenFadedAndMaskedWidgets) {
  UIImage* a = UIBuilder::CreateImage(engine, "A", Root());
  UIImage* b = UIBuilder::CreateImage(engine, "B", Root());
  b->Rect()->Place({0, 0}, {50, 50}, {100, 100});
  a->GetSceneObject().SetActive(false);
  auto* group = b->GetSceneObject().AddComponent<CanvasGroup>();
  group->alpha = 0;
  // Two ways of hiding are covered together: A's object is inactive, and B is active but fully
  // transparent through its group. Neither may leave a command behind.
  Build();
  EXPECT_TRUE(list.commands.empty());

  group->alpha = 0.5f;
  b->color = {1, 0, 0, 0.8f};
  Build();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The group's alpha multiplies the widget's own: 0.8 * 0.5 = 0.4. The four vertices are B's
  // alone, as A is still inactive.
  EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);

  // A mask clips its children and its own drawing to its rect.
  RectTransform* mask = UIBuilder::CreateRect(engine, "Mask", Root(), {0, 0}, {200, 200});
  mask->GetSceneObject().AddComponent<RectMask>();
  UIImage* inside = UIBuilder::CreateImage(engine, "Inside", &mask->GetTransform());
  inside->Rect()->sizeDelta = {400, 400};
  Build();
  // Command 0 is the half-transparent B, which is not under the mask; command 1 is the masked
  // child.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_TRUE(list.commands[1].clip);
  // The mask is 200 x 200 around the centre (540, 960), so it starts at 440, 860. The clip is the
  // mask's rect and not the child's larger 400 x 400.
  EXPECT_EQ(list.commands[1].clipRect, glm::vec4(440, 860, 200, 200));
  // x = 390 is inside the child, which spans 340..740, but left of the mask's edge at 440.
  // Clipping therefore has to count for pointer hits as well as for drawing.
  EXPECT_FALSE(EventSystem::IsPointerOverUI(engine, {440 - 50, 960}));  // outside the mask
  EXPECT_TRUE(EventSystem::IsPointerOverUI(engine, {440 + 50, 960}));
}

TEST_F(DrawListTest, CanvasesDrawInSortOrder) {
  Canvas* over = UIBuilder::CreateCanvas(engine, "Over", 10);
  UIBuilder::CreateImage(engine, "Top", &over->GetTransform(), SpriteFactory::Circle(16, {1, 1, 1, 1}));
  Canvas* under = UIBuilder::CreateCanvas(engine, "Under", -1);
  UIBuilder::CreateImage(engine, "Bottom", &under->GetTransform());
  Build();
  // Only the image on the higher canvas has a sprite, so the texture tells which canvas each
  // command came from. That canvas was created first, so creation order would give the opposite
  // result.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_NE(list.commands[1].texture, nullptr);
}

TEST_F(DrawListTest, OnlyLiveCanvasesOfThisEngineDraw) {
  Canvas* extra = UIBuilder::CreateCanvas(engine, "Extra", 5);
  UIBuilder::CreateImage(engine, "Img", &extra->GetTransform());
  // The fixture's own canvas is empty and adds no command, so the count follows the extra canvas
  // alone as its component is disabled, its object deactivated and finally destroyed.
  Build();
  EXPECT_EQ(list.commands.size(), 1u);
  extra->SetEnabled(false);
  Build();
  EXPECT_TRUE(list.commands.empty());
  extra->SetEnabled(true);
  extra->GetSceneObject().SetActive(false);
  Build();
  EXPECT_TRUE(list.commands.empty());
  extra->GetSceneObject().SetActive(true);
  Build();
  EXPECT_EQ(list.commands.size(), 1u);
  {
    // Another engine's canvas is its own.
    Engine other;
    UIBuilder::CreateImage(other, "Elsewhere", &UIBuilder::CreateCanvas(other, "Other")->GetTransform());
    other.Step(1.f / 60);
    UIDrawList otherList;
    BuildUIDrawList(other, {1080, 1920}, otherList);
    EXPECT_EQ(otherList.commands.size(), 1u);
    // Built again while the other engine is still alive, to show that its canvas does not leak
    // into this engine's list.
    Build();
    EXPECT_EQ(list.commands.size(), 1u);
  }
  engine.DestroyImmediate(&extra->GetSceneObject());
  Build();
  EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace engine::ui::test
