/*
 * Plays a 3 x 3 cube board in a live engine, turning slot positions into screen pixels and
 * dragging between them with queued pointer input. The fixture runs one frame after building the
 * camera and board, before a test touches them. Tests look cubes up by slot again after a drag,
 * because a merge or swap changes which cube a slot holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "game/merge/MergeCube.h"
#include "game/templates/DrawBoardTemplate.h"
#include "tests/game/merge/PointerSteps.h"

namespace {

// The tool scene's 3 x 3 cube board under a camera looking straight down.
class MergeCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camObj = engine::CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camera = camObj->AddComponent<engine::Camera>();
    camObj->GetTransform().SetPositionAndRotation({0, 14, 0}, engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    board = engine::Instantiate(DrawBoardTemplate::MakeCubeBoard(3, 3, 1.5f))->GetComponent<MergeCube>();
    e.Step(pointer_steps::kFrame);
  }
  TestCube* Cube(int slot) const { return board->SlotAt(slot)->Unit(); }
  void Drag(int from, int to) {
    // Release acts where the last move left the pointer, so the drop lands on the second slot.
    auto px = [&](int s) { return glm::vec2(camera->WorldToScreenPoint(board->SlotAt(s)->GetTransform().Position())); };
    pointer_steps::Press(e, px(from));
    pointer_steps::MoveTo(e, px(to));
    pointer_steps::Release(e);
  }

  engine::Engine e;
  engine::Camera* camera = nullptr;
  MergeCube* board = nullptr;
};

TEST_F(MergeCubeTest, EqualCubesMergeAndOthersSwap) {
  for (int i = 0; i < 3; ++i) board->AddCube();
  e.Step(pointer_steps::kFrame);
  // Cubes fill the board's empty-slot order: 2, 1, then 3.
  ASSERT_TRUE(Cube(2) && Cube(1) && Cube(3));
  EXPECT_EQ(Cube(2)->textMesh->text, "1");
  // A Ref tests false once its object is destroyed; a plain pointer would dangle.
  engine::Ref<TestCube> source(Cube(1));
  Drag(1, 2);
  e.Step(pointer_steps::kFrame);
  EXPECT_FALSE(source) << "the dragged cube is gone";
  EXPECT_FALSE(board->SlotAt(1)->HasUnit());
  EXPECT_EQ(Cube(2)->level, 2);
  EXPECT_EQ(Cube(2)->textMesh->text, "2");
  // Slot 3 holds a level-1 cube and slot 2 the merged level-2 one.
  TestCube* one = Cube(3);
  TestCube* two = Cube(2);
  Drag(3, 2);
  EXPECT_EQ(Cube(2), one) << "unequal cubes swap";
  EXPECT_EQ(Cube(3), two);
}

TEST_F(MergeCubeTest, AddingToAFullBoardDoesNothing) {
  // Nine slots take nine cubes, so the tenth call must change nothing.
  for (int i = 0; i < 10; ++i) board->AddCube();
  e.Step(pointer_steps::kFrame);
  EXPECT_EQ(board->GetEmptySlotCount(), 0);
  EXPECT_EQ(board->GetTransform().ChildCount(), 1u + 9u + 9u);  // plane, slots, cubes
}

}  // namespace
