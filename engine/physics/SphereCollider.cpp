/*
 * Supplies a sphere's parameters and builds its Bullet shape from the scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
constexpr float kMinExtent = 1e-4f;  // keeps Bullet away from degenerate shapes
}  // namespace

Collider::ShapeParams SphereCollider::Params() const { return {center.x, center.y, center.z, radius, 0, 0}; }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  // Signs are dropped from radius and scale: radius 0.5 at scale (1, -3, 2) gives 1.5.
  float r = std::max(kMinExtent, std::abs(radius) * std::max({s.x, s.y, s.z}));
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
