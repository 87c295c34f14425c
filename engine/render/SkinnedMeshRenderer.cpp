/*
 * Draws a skin with the world matrix of its driving bone, or with MeshRenderer's own matrix when
 * DrivingBone gives null.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Transform* SkinnedMeshRenderer::DrivingBone() const {
  if (Transform* r = rootBone.Get()) return r;
  return bones.empty() ? nullptr : bones.front().Get();
}

const glm::mat4& SkinnedMeshRenderer::ModelMatrix() const {
  if (const Transform* b = DrivingBone()) return b->LocalToWorld();
  return MeshRenderer::ModelMatrix();
}

}  // namespace engine
