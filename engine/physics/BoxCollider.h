#pragma once
// An oriented box collider.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};  // full edge lengths in local units

 protected:
  ShapeParams Params() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
