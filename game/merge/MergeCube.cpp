/*
 * Spawns numbered cubes into empty slots and merges two by raising the target's number and
 * destroying the dragged cube before the generic board finishes the merge.
 */
#include "game/merge/MergeCube.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextLabel3D.h"

void TestCube::RefreshVisual() {
  if (auto* t = textMesh.Get()) t->text = std::to_string(level);
}

void TestCube::Upgrade() {
  ++level;
  RefreshVisual();
}

void MergeCube::AddCube() {
  Slot* s = GetFirstEmptySlot();
  if (!s || !cubeTemplate) return;
  engine::SceneObject* o = engine::Instantiate(cubeTemplate, &GetTransform());
  if (auto* cube = o->GetComponent<TestCube>())
    s->SetUnit(cube);
  else
    engine::Destroy(o);
}

void MergeCube::DoMerge(Slot& fromSlot, Slot& toSlot) {
  // The target cube survives and is relabelled in place, so its slot keeps the same unit.
  if (TestCube* to = toSlot.Unit()) to->Upgrade();
  if (TestCube* from = fromSlot.Unit()) engine::Destroy(&from->GetSceneObject());
  MergeBase<TestCube>::DoMerge(fromSlot, toSlot);
}
