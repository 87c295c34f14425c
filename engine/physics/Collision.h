#pragma once
// What a collision contact hook receives. Pointers are valid for the duration of the hook.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

// One point of contact between two colliders.
struct ContactPoint {
  glm::vec3 point{0};   // world position
  glm::vec3 normal{0};  // unit normal, pointing from the other collider towards the receiver
  float separation = 0; // world units; negative while the two overlap
};

// The other side of a collision, as seen by the behaviours of one side.
struct Collision {
  Collider* collider = nullptr;    // the other collider (never null)
  RigidBody* rigidBody = nullptr;  // the other collider's body; null for a collider without one
  std::vector<ContactPoint> contacts;  // empty on exit
  glm::vec3 relativeVelocity{0};   // world units per second, other minus receiver
};

}  // namespace engine
