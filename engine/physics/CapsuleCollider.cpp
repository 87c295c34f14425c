/*
 * Builds Bullet capsules from a radius, a total height and an axis, baking the object's scale into
 * the sizes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
constexpr float kMinExtent = 1e-4f;  // keeps Bullet away from degenerate shapes
}  // namespace

Collider::ShapeParams CapsuleCollider::Params() const {
  return {center.x, center.y, center.z, radius, height, float(int(direction))};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  return MakeCapsuleShape(radius, height, direction, scale);
}

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, CapsuleDirection dir,
                                                   const glm::vec3& scale) {
  glm::vec3 s = glm::abs(scale);
  int axis = int(dir);
  float along = s[axis];
  // The caps must stay round, so the larger of the two cross-axis scales sets the radius.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(kMinExtent, std::abs(radius) * across);
  float total = std::max(2 * r, std::abs(height) * along);
  // Bullet wants the length between the cap centres, not the total. Radius 0.5 and height 2 along
  // Y with scale (1, 2, 3) give r 1.5, total 4 and cylinder 1.
  float cylinder = std::max(0.f, total - 2 * r);
  switch (dir) {
    case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace engine
