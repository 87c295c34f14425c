/*
 * Checks which widget the pointer reaches and when a press and release make a click. Buttons made
 * by the fixture count their clicks in local integers, and overlapping or grouped widgets show who
 * wins: draw order, canvas sort order, interactable flags and canvas groups all take part. Some
 * tests ask the event system directly whether the pointer is over the interface, and the last one
 * goes through UIQuery, which finds and clicks buttons by name with no pointer position given.
 */
#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIQuery.h"

namespace engine::ui::test {
namespace {

using EventSystemTest = UIFixture;

TEST_F(EventSystemTest, ClickLandsOnTopmostWidgetOnly) {
  int under = 0, over = 0;
  MakeButton("Under", {500, 500}, {300, 300}, &under);
  MakeButton("Over", {550, 550}, {300, 300}, &over);  // later sibling: drawn on top
  // Under covers 350..650 on both axes and Over covers 400..700, so 560 is in both while 380 is
  // only in Under.
  Click({560, 560});  // inside both
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Click({380, 380});  // only the lower one
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, HigherSortOrderCanvasWinsOverLaterCanvas) {
  Canvas* top = UIBuilder::CreateCanvas(engine, "Top", 5);
  Canvas* low = UIBuilder::CreateCanvas(engine, "Low", 1);  // created later, still below
  int a = 0, b = 0;
  MakeButton("A", {500, 500}, {200, 200}, &a, &top->GetTransform());
  MakeButton("B", {500, 500}, {200, 200}, &b, &low->GetTransform());
  Click({500, 500});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, NonInteractableTopWidgetSwallowsTheClick) {
  int under = 0, over = 0;
  MakeButton("Under", {500, 500}, {300, 300}, &under);
  // A disabled button ignores the click but still stops the pointer; otherwise a press on a
  // greyed-out button would set off whatever lies behind it.
  MakeButton("Over", {500, 500}, {300, 300}, &over)->interactable = false;
  Click({500, 500});
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 0);
}

TEST_F(EventSystemTest, CanvasGroupBlocksOrLetsThroughAsSet) {
  int under = 0, blocked = 0;
  MakeButton("Under", {500, 500}, {300, 300}, &under);
  RectTransform* panel = UIBuilder::CreateRect(engine, "Popup", Root(), {0, 0}, {0, 0});
  // Stretched over the whole canvas, so the same coordinates inside the panel put Blocked exactly
  // on top of Under.
  panel->Stretch();
  auto* group = panel->GetSceneObject().AddComponent<CanvasGroup>();
  MakeButton("Blocked", {500, 500}, {300, 300}, &blocked, &panel->GetTransform());

  group->interactable = false;  // still blocks the pointer
  Click({500, 500});
  EXPECT_EQ(blocked, 0);
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(engine, {500, 500}));

  // interactable is still false here, so Blocked stays at 0, and the click now reaches Under.
  group->blocksRaycasts = false;  // the popup is see-through for the pointer
  Click({500, 500});
  EXPECT_EQ(blocked, 0);
  EXPECT_EQ(under, 1);
}

TEST_F(EventSystemTest, PressOnOneReleaseOnAnotherClicksNothing) {
  int a = 0, b = 0;
  MakeButton("A", {300, 300}, {200, 200}, &a);
  MakeButton("B", {700, 300}, {200, 200}, &b);
  // A spans 200..400 and B spans 600..800 in x. A click needs the press and the release on the
  // same widget, so neither button counts this one.
  Press({300, 300});
  Move({700, 300});
  Release({700, 300});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Leaving and coming back before the release still clicks.
  Press({300, 300});
  Move({700, 300});
  Move({310, 300});
  Release({310, 300});
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, PointerOverInterfaceFollowsRaycastTargets) {
  UIImage* panel = UIBuilder::CreateImage(engine, "Panel", Root());
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});  // 340..740 x 760..1160
  UIImage* deco = UIBuilder::CreateImage(engine, "Deco", Root());
  deco->Rect()->Place({0, 0}, {100, 100}, {100, 100});
  deco->raycastTarget = false;

  Move({540, 960});
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Move({100, 100});  // over a graphic that does not take the pointer
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Move({1000, 1800});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  // The same point counted as over the interface at the start of the test, so the changed answer
  // comes from the panel being inactive.
  panel->GetSceneObject().SetActive(false);
  Move({540, 960});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, HoverEnterAndExitFollowThePointer) {
  Button* b = MakeButton("B", {300, 300}, {200, 200}, nullptr);
  Move({300, 300});
  EXPECT_TRUE(b->IsHovered());
  EXPECT_EQ(events->Hovered(), b);
  Move({900, 900});
  EXPECT_FALSE(b->IsHovered());
  EXPECT_EQ(events->Hovered(), nullptr);
}

TEST_F(EventSystemTest, PressAndReleaseQueuedInOneFrameStillClick) {
  int clicks = 0;
  MakeButton("B", {300, 300}, {200, 200}, &clicks);
  // All three events are handled within a single Step. Looking only at the button's state at the
  // end of the frame would show it up and miss the tap.
  engine.GetInput().QueuePointerMove({300, 300});
  engine.GetInput().QueueButton(0, true);
  engine.GetInput().QueueButton(0, false);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, QueryFindsAndClicksOnlyWhatAPlayerCouldClick) {
  int clicks = 0;
  Button* b = MakeButton("Play", {540, 960}, {300, 120}, &clicks);
  int anyClicks = 0;
  // Kept in a variable because Remove at the end needs the same callable. AnyClick is reached
  // through the class and not through this button, and the lambda refers to a local counter, so it
  // has to be removed before the test returns.
  auto listener = Callable<void(Button&)>([&](Button&) { ++anyClicks; });
  Button::AnyClick().Add(listener);

  EXPECT_EQ(UIQuery::FindButton(engine, "Play"), b);
  EXPECT_EQ(UIQuery::FindButton(engine, "Missing"), nullptr);
  EXPECT_TRUE(UIQuery::ClickButton(engine, "Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(anyClicks, 1);

  auto* group = b->GetSceneObject().AddComponent<CanvasGroup>();
  // Each obstacle below is undone before the next is tried, so every refusal has a single cause:
  // transparent, not interactable, off screen, then inactive.
  group->alpha = 0;
  EXPECT_FALSE(UIQuery::IsClickable(*b));
  group->alpha = 1;
  b->interactable = false;
  EXPECT_FALSE(UIQuery::ClickButton(engine, "Play"));
  b->interactable = true;
  b->GetComponent<RectTransform>()->anchoredPosition = {5000, 960};  // off screen
  EXPECT_FALSE(UIQuery::IsClickable(*b));
  b->GetComponent<RectTransform>()->anchoredPosition = {540, 960};
  b->GetSceneObject().SetActive(false);
  EXPECT_EQ(UIQuery::FindButton(engine, "Play"), nullptr);
  // Still the one click from the start: the refused ClickButton call did not run the handler.
  EXPECT_EQ(clicks, 1);
  Button::AnyClick().Remove(listener);
}

}  // namespace
}  // namespace engine::ui::test
