#pragma once
// A small test board of numbered cubes on the generic board: equal numbers merge into the next.
// It exercises the drag-and-drop rules apart from the battle units.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "game/framework/Wiring.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeSlot.h"

namespace engine {
class TextLabel3D;
}

class TestCube : public engine::Behaviour {
 public:
  int level = 1;
  Optional<engine::TextLabel3D> textMesh;  // may be empty

  void RefreshVisual();
  void Upgrade();

 protected:
  void OnStart() override { RefreshVisual(); }
};

class MergeCubeSlot : public MergeSlot<TestCube> {};

class MergeCube : public MergeBase<TestCube> {
 public:
  engine::ObjectTemplate cubeTemplate;  // builds one TestCube

  // A new cube in the first empty slot; nothing on a full board.
  void AddCube();

 protected:
  bool CanMerge(TestCube* a, TestCube* b) override { return a && b && a->level == b->level; }
  void DoMerge(Slot& fromSlot, Slot& toSlot) override;
};
