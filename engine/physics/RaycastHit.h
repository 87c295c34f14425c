#pragma once
// What a ray query reports for one hit. Pointers are valid for the current call only.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;    // the collider hit; null when nothing was hit
  RigidBody* rigidBody = nullptr;  // the body that collider is attached to; may be null
  glm::vec3 point{0};              // world position of the hit
  glm::vec3 normal{0};             // unit surface normal at the hit, in world space
  float distance = 0;              // world units from the ray origin to the point
};

}  // namespace engine
