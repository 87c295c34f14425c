#pragma once
// Exact ray tests against the module's primitive shapes (box, sphere, capsule), in world space.
// Internal to the physics module: Bullet finds the candidates, these give exact distances even for
// very thin or very large shapes (a drag plane), where iterative casts lose precision.
#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

namespace engine::physics_detail {

// Nearest entry of the ray (unit `dir`) into the shape within [0, maxDistance]. A ray that starts
// inside the shape does not hit it. On a hit sets `distance` and the unit world `normal`.
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const glm::vec3& origin, const glm::vec3& dir,
              float maxDistance, float& distance, glm::vec3& normal);

}  // namespace engine::physics_detail
