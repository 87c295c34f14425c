#pragma once
// A mesh bound to a skeleton by a bone list. Our figures are rigid pieces, so a skin follows
// one bone: it is drawn at its root bone (the first bone when none is set), or at its own
// object while it has no live bone. The bone list is kept whole for re-binding by bone name.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;

  std::vector<Ref<Transform>> bones;  // entries may be empty (a bone that was not found)
  Ref<Transform> rootBone;            // may be empty: the first bone is used

  // The bone the mesh follows now, or null.
  Transform* DrivingBone() const;
  const glm::mat4& ModelMatrix() const override;
};

}  // namespace engine
