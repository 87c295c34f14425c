#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
constexpr float kMinExtent = 1e-4f;  // keeps Bullet away from degenerate shapes
}  // namespace

Collider::ShapeParams BoxCollider::Params() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
  glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
  // The default margin rounds small boxes; keep it well inside the smallest extent.
  float smallest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(0.04f, smallest * 0.1f));
  return shape;
}

}  // namespace engine
