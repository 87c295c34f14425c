/*
 * Tests the generic merge board with a minimal unit, a numbered cube, so that no game rules get in
 * the way. Real pointer input goes through the camera, the slot colliders and the drag plane, and
 * each case then checks the slots, the colliders and two logs. One log holds the calls into the
 * board's overridable steps, the other the events it raises, and together they pin down the order
 * of a drag: start, merge if there is one, end, then the board change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"
#include "game/merge/MergeBase.h"
#include "tests/game/merge/PointerSteps.h"

namespace {

// A numbered piece: equal numbers merge into the next number.
class Cube : public engine::Behaviour {
 public:
  int value = 1;
};

class CubeSlot : public MergeSlot<Cube> {};

// Logs the overridable steps in the order the base board calls them, and opens two protected slot
// searches to the tests.
class CubeBoard : public MergeBase<Cube> {
 public:
  std::vector<std::string> calls;
  using MergeBase<Cube>::GetLastEmptySlot;
  using MergeBase<Cube>::GetNearestSlot;

 protected:
  // Cubes of value 3 are the top and no longer merge.
  bool CanMerge(Cube* a, Cube* b) override { return a->value == b->value && a->value < 3; }
  // The cube already on the target slot survives with its value raised by one and the carried one
  // is destroyed, so 1 dropped on 1 leaves a single 2. Both are reached through their slots before
  // the base step runs.
  void DoMerge(Slot& from, Slot& to) override {
    calls.push_back("merge");
    to.Unit()->value += 1;
    engine::Destroy(&from.Unit()->GetSceneObject());
    MergeBase<Cube>::DoMerge(from, to);
  }
  void OnStartDragging(Cube*) override { calls.push_back("start"); }
  void OnEndDragging(Slot* s) override {
    // The slot's index goes into the log before the base step finishes the drag.
    calls.push_back("end " + std::to_string(IndexOf(s)));
    MergeBase<Cube>::OnEndDragging(s);
  }
};

constexpr int kSlotLayer = 8;
constexpr int kPlaneLayer = 9;

// A slot collider: a box one unit wide less a margin, so neighbours stay apart.
engine::BoxCollider* SlotBox(engine::SceneObject& o) {
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->size = {0.9f, 0.2f, 0.9f};
  box->isTrigger = true;
  return box;
}

class MergeBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A button over the whole screen, shown only when a case puts the pointer over the interface.
    auto* canvas = engine::ui::UIBuilder::CreateCanvas(e, "Canvas");
    button = engine::ui::UIBuilder::CreateButton(e, "Cover", &canvas->GetTransform(), "");
    auto* rt = button->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    // The cover starts hidden, since it would otherwise block every press on the board.
    SetOverUI(false);
    auto* camObj = engine::CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camera = camObj->AddComponent<engine::Camera>();
    // The camera looks straight down from above the middle of the grid, with +z up the screen, so
    // world positions on the ground turn into pixels without a slant to allow for.
    camObj->GetTransform().SetPositionAndRotation({2, 12, 1}, engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* root = engine::CreateObject("Board");
    board = root->AddComponent<CubeBoard>();
    // The board takes a mask of layers, while an object takes the layer's number: layer 8 is bit 8
    // here.
    board->mergeSlotLayer = 1u << kSlotLayer;
    auto* planeObj = engine::CreateObject("DragPlane", &root->GetTransform());
    planeObj->SetLayer(kPlaneLayer);
    plane = planeObj->AddComponent<engine::BoxCollider>();
    plane->size = {40, 0.02f, 40};
    plane->center = {0, -0.01f, 0};  // top face on the ground
    plane->isTrigger = true;
    board->plane = plane;
    // Fifteen slots, five to a row, one world unit apart: slot i at (i % 5, 0, i / 5).
    for (int i = 0; i < 15; ++i) {
      auto* o = engine::CreateObject("Slot" + std::to_string(i), &root->GetTransform());
      o->SetLayer(kSlotLayer);
      o->GetTransform().SetPosition({float(i % 5), 0, float(i / 5)});
      SlotBox(*o);
      board->slots.emplace_back(o->AddComponent<CubeSlot>());
    }
    // A merge that reports no unit is logged as 0 and so fails a comparison instead of crashing.
    board->onMergeDone.Add([this](Cube* c) { events.push_back("mergeDone " + std::to_string(c ? c->value : 0)); });
    board->onBoardChange.Add([this] { events.push_back("boardChange"); });
    // The start hooks have to run before a case puts units down, because they switch the slot
    // colliders off.
    e.Step(0.016f);
  }

  // Puts the cube straight on the slot without raising any events, so cases need not clear the log
  // after setting up.
  Cube* Put(int slot, int value) {
    auto* o = engine::CreateObject("Cube");
    auto* c = o->AddComponent<Cube>();
    c->value = value;
    board->SlotAt(slot)->SetUnit(c);
    return c;
  }
  void SetOverUI(bool on) { button->GetSceneObject().SetActive(on); }
  glm::vec2 PixelAt(glm::vec3 w) const { return glm::vec2(camera->WorldToScreenPoint(w)); }
  glm::vec2 PixelOf(int slot) const { return PixelAt({float(slot % 5), 0, float(slot / 5)}); }
  // Where the carried unit stands when the pointer is over `slot` (the drag plane's top face).
  static glm::vec3 OnPlane(int slot) { return {float(slot % 5), 0, float(slot / 5)}; }
  void Press(glm::vec2 at) { pointer_steps::Press(e, at); }
  void MoveTo(glm::vec2 at) { pointer_steps::MoveTo(e, at); }
  void Release() { pointer_steps::Release(e); }
  // A full drag over three frames: press, one move, release.
  void Drag(int from, glm::vec2 to) {
    Press(PixelOf(from));
    MoveTo(to);
    Release();
  }
  bool CollOn(int slot) { return board->SlotAt(slot)->Collider()->Enabled(); }

  engine::Engine e;
  engine::ui::Button* button = nullptr;
  engine::Camera* camera = nullptr;
  engine::BoxCollider* plane = nullptr;
  CubeBoard* board = nullptr;
  std::vector<std::string> events;
};

TEST_F(MergeBaseTest, SlotsStartWithCollidersOffAndSnapUnits) {
  EXPECT_FALSE(CollOn(0));
  Cube* c = Put(6, 1);
  // A slot's collider is on while it holds a unit, so the pointer can pick up from occupied slots
  // and passes through empty ones.
  EXPECT_TRUE(CollOn(6));
  EXPECT_EQ(c->GetTransform().Position(), glm::vec3(1, 0, 1));
}

TEST_F(MergeBaseTest, DropOnOwnSlotSnapsBackAndStillRaisesBoardChange) {
  Cube* c = Put(2, 1);
  Press(PixelOf(2));
  EXPECT_EQ(board->DraggingUnit(), c);
  // A move this small keeps the unit nearest to its own slot.
  MoveTo(PixelOf(2) + glm::vec2(30, 20));
  EXPECT_NE(c->GetTransform().Position(), glm::vec3(2, 0, 0));  // carried over the plane
  Release();
  EXPECT_EQ(board->SlotAt(2)->Unit(), c);
  EXPECT_EQ(c->GetTransform().Position(), glm::vec3(2, 0, 0));
  EXPECT_EQ(board->DraggingUnit(), nullptr);
  EXPECT_EQ(board->calls, (std::vector<std::string>{"start", "end 2"}));
  // Dropping a unit where it came from still counts as a board change, even though nothing moved.
  EXPECT_EQ(events, (std::vector<std::string>{"boardChange"}));
}

TEST_F(MergeBaseTest, DropOnEmptySlotMovesUnitAndColliders) {
  Cube* c = Put(0, 1);
  Drag(0, PixelOf(9));
  EXPECT_FALSE(board->SlotAt(0)->HasUnit());
  EXPECT_EQ(board->SlotAt(9)->Unit(), c);
  // The colliders follow the unit: the slot it left can no longer be picked, and the new one can.
  EXPECT_FALSE(CollOn(0));
  EXPECT_TRUE(CollOn(9));
  EXPECT_EQ(c->GetTransform().Position(), glm::vec3(4, 0, 1));
}

TEST_F(MergeBaseTest, DropOnEqualUnitMergesThenEndsTheDrag) {
  Put(0, 1);
  Cube* target = Put(1, 1);
  Drag(0, PixelOf(1));
  EXPECT_FALSE(board->SlotAt(0)->HasUnit());
  EXPECT_EQ(board->SlotAt(1)->Unit(), target);
  EXPECT_EQ(target->value, 2);
  EXPECT_EQ(board->calls, (std::vector<std::string>{"start", "merge", "end 1"}));
  // The merge is reported with the value already raised, and before the board change.
  EXPECT_EQ(events, (std::vector<std::string>{"mergeDone 2", "boardChange"}));
}

TEST_F(MergeBaseTest, DropOnUnitThatMayNotMergeSwaps) {
  Cube* a = Put(0, 1);
  Cube* b = Put(1, 2);
  // Values 1 and 2 differ, so the cubes trade places and each snaps to its new slot.
  Drag(0, PixelOf(1));
  EXPECT_EQ(board->SlotAt(1)->Unit(), a);
  EXPECT_EQ(board->SlotAt(0)->Unit(), b);
  EXPECT_EQ(b->GetTransform().Position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"boardChange"}));
}

TEST_F(MergeBaseTest, EqualDistanceGoesToLowerIndex) {
  Cube* c = Put(0, 1);
  // Halfway between slots 3 and 4 (and nearer than any other).
  Drag(0, PixelAt({3.5f, 0, 0}));
  // Slots 3 and 4 are both 0.5 away, and the tie goes to the one that comes first in the list.
  EXPECT_EQ(board->SlotAt(3)->Unit(), c);
  EXPECT_FALSE(board->SlotAt(4)->HasUnit());
}

TEST_F(MergeBaseTest, PressesThatStartNothing) {
  Put(0, 1);
  struct Case {
    const char* what;
    glm::vec2 at;
    bool overUI;
  };
  for (const Case& k : {Case{"empty slot", PixelOf(7), false}, Case{"bare ground", PixelAt({-3, 0, -3}), false},
                        Case{"over the interface", PixelOf(0), true}}) {
    SCOPED_TRACE(k.what);
    SetOverUI(k.overUI);
    Press(k.at);
    // Confirms that the cover really is, or is not, under the pointer, so the third case fails for
    // the right reason.
    EXPECT_EQ(MergePointer::Current().IsOverUI(), k.overUI);
    EXPECT_EQ(board->DraggingUnit(), nullptr);
    // After a press that picked nothing up, moving across the board and letting go must have no
    // effect either.
    MoveTo(PixelOf(4));
    Release();
    SetOverUI(false);
    EXPECT_TRUE(board->SlotAt(0)->HasUnit());
    EXPECT_TRUE(board->calls.empty());
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(MergeBaseTest, SlotOfAnotherBoardOnTheSameLayerIsNotHovered) {
  auto* o = engine::CreateObject("Stray");
  o->SetLayer(kSlotLayer);
  o->GetTransform().SetPosition({0, 0, 5});
  SlotBox(*o);
  auto* stray = o->AddComponent<CubeSlot>();
  e.Step(0.016f);
  auto* c = engine::CreateObject("Cube")->AddComponent<Cube>();
  // Giving the stray slot a unit turns its collider on, so the pointer's ray does hit it. The
  // press is refused because the slot is not in this board's list.
  stray->SetUnit(c);
  Press(PixelAt({0, 0, 5}));
  EXPECT_EQ(board->DraggingUnit(), nullptr);
}

TEST_F(MergeBaseTest, UIDuringCarryAndPlaneMissKeepTheCarry) {
  Cube* c = Put(0, 1);
  Press(PixelOf(0));
  // The interface blocks the start of a drag but not one already under way.
  SetOverUI(true);
  MoveTo(PixelOf(3));
  EXPECT_NEAR(glm::distance(c->GetTransform().Position(), OnPlane(3)), 0.f, 1e-3f);
  plane->SetEnabled(false);  // the drag-plane ray now misses
  MoveTo(PixelOf(4));
  EXPECT_NEAR(glm::distance(c->GetTransform().Position(), OnPlane(3)), 0.f, 1e-3f);  // stays where it was
  Release();
  // The pointer was last over slot 4, but the unit stayed above slot 3. The drop goes by where the
  // unit is, not by where the pointer is.
  EXPECT_EQ(board->SlotAt(3)->Unit(), c);
}

TEST_F(MergeBaseTest, PressAndReleaseInOneFrameAreBothHandled) {
  // A tap inside one frame picks the unit up and puts it straight back.
  Cube* a = Put(0, 1);
  // Input queued in one frame is handled in the order it was queued, so the release is not lost
  // behind the press.
  e.GetInput().QueuePointerMove(PixelOf(0));
  e.GetInput().QueueButton(0, true);
  e.GetInput().QueueButton(0, false);
  e.Step(0.016f);
  EXPECT_EQ(board->DraggingUnit(), nullptr);
  EXPECT_EQ(board->SlotAt(0)->Unit(), a);
  EXPECT_EQ(board->calls, (std::vector<std::string>{"start", "end 0"}));
  EXPECT_EQ(events, (std::vector<std::string>{"boardChange"}));

  // A release and a new press in one frame: the carried unit is dropped first, then the press
  // picks up the unit under the pointer.
  Cube* b = Put(7, 2);
  board->calls.clear();
  Press(PixelOf(0));
  MoveTo(PixelOf(9));
  e.GetInput().QueuePointerMove(PixelOf(7));
  e.GetInput().QueueButton(0, false);
  e.GetInput().QueueButton(0, true);
  e.Step(0.016f);
  EXPECT_EQ(board->SlotAt(9)->Unit(), a);
  EXPECT_EQ(board->DraggingUnit(), b);
  // The first drag ends before the second starts; in the other order the new press would find a
  // unit still being carried.
  EXPECT_EQ(board->calls, (std::vector<std::string>{"start", "end 9", "start"}));
  Release();
}

TEST_F(MergeBaseTest, EmptySlotSearches) {
  // Filling the board by each search: rows from the back (first) or the front (last), each row
  // from its middle outwards.
  struct Case {
    const char* what;
    bool last;
    std::vector<int> fills;
  } cases[] = {
      {"first empty", false, {2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14}},
      {"last empty", true, {12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& s : board->slots) s->SetUnit(nullptr);
    std::vector<int> fills;
    // Fills the board one unit at a time and records which slot each search offers. With five
    // slots to a row, the first search goes 2, 1, 3, 0, 4 and then on to row two at 7.
    for (int n = 15; n > 0; --n) {
      EXPECT_EQ(board->GetEmptySlotCount(), n);
      const int i = board->IndexOf(c.last ? board->GetLastEmptySlot() : board->GetFirstEmptySlot());
      fills.push_back(i);
      // No slot was offered, so there is nowhere to put a unit. The -1 stays in the list and makes
      // the comparison fail.
      if (i < 0) break;
      Put(i, 1);
    }
    EXPECT_EQ(fills, c.fills);
    EXPECT_EQ(board->GetFirstEmptySlot(), nullptr);
    EXPECT_EQ(board->GetLastEmptySlot(), nullptr);
    EXPECT_EQ(board->GetEmptySlotCount(), 0);
  }
}

// The carried unit follows the drag plane only where the pointer's ray reaches it.
TEST_F(MergeBaseTest, TheCarryFollowsTheDragPlaneOnlyWithinReach) {
  struct Case {
    // With the camera at 12, the three planes lie about 52, 92 and 132 units away. The pointer's
    // ray reaches the first two and falls short of the third.
    float planeY;  // the camera is 12 units above the ground
    bool follows;
  } cases[] = {{-40, true}, {-80, true}, {-120, false}};
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planeY);
    Cube* cube = Put(slot, 1);
    plane->center = {0, c.planeY, 0};
    Press(PixelOf(slot));
    ASSERT_EQ(board->DraggingUnit(), cube);
    const glm::vec3 before = cube->GetTransform().Position();
    MoveTo(PixelOf(slot + 2));
    EXPECT_EQ(glm::distance(cube->GetTransform().Position(), before) > 0.5f, c.follows);
    // The unit rides on the plane's top face, half the 0.02 thickness above its centre.
    if (c.follows) { EXPECT_NEAR(cube->GetTransform().Position().y, c.planeY + 0.01f, 0.05f); }
    Release();
    // The next case starts from the first slot of the next row, clear of the cube this one leaves
    // behind.
    slot += 5;
  }
}

TEST_F(MergeBaseTest, DestroyedUnitCountsAsNone) {
  Cube* c = Put(4, 1);
  engine::Destroy(&c->GetSceneObject());
  // The slot must read as empty in the same frame as the destroy call, not only after the next
  // step.
  EXPECT_FALSE(board->SlotAt(4)->HasUnit());
  e.Step(0.016f);
  EXPECT_FALSE(board->SlotAt(4)->HasUnit());
}

}  // namespace
