#pragma once
// Pairs two skeletons bone by bone (by name) and copies the pose of one onto the other: how a
// ragdoll takes over the animated body's pose at the moment of death.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Orbex {

class CopyBones {
 public:
  using Bones = std::vector<engine::Ref<engine::Transform>>;

  // Every transform of each tree (its root included), each list sorted by name. Bones pair by
  // position, so the two trees must hold the same names; a mismatch is logged once.
  static void CreateBonesArray(engine::Transform& source, engine::Transform& target, Bones& sourceBones,
                               Bones& targetBones);
  // Local position, rotation and scale of source[i] onto target[i]. A shorter target is logged
  // and copied as far as it goes; destroyed bones are skipped.
  static void DoCopy(const Bones& source, Bones& target);

 private:
  static bool CompareName(const engine::Transform* a, const engine::Transform* b);
};

}  // namespace Orbex
