#pragma once
// A capsule collider along one local axis.
#include "engine/physics/Collider.h"

namespace engine {

// Local axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.f;   // total length including both caps, local units; at least 2 * radius
  CapsuleDirection direction = CapsuleDirection::Y;

 protected:
  ShapeParams Params() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

// Shared by the capsule collider and the character controller.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, CapsuleDirection dir,
                                                   const glm::vec3& scale);

}  // namespace engine
