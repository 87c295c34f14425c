#pragma once
// A sphere collider; a non-uniform scale uses the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units

 protected:
  ShapeParams Params() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
