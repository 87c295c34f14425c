#pragma once
// Moves a unit's body: through its character controller when it has one (blocked by and sliding
// along solid colliders), else by its transform.
#include <glm/glm.hpp>

namespace engine {
class Component;
}
class Champion;

class UnitBody {
 public:
  static void Move(Champion& unit, engine::Component* controller, const glm::vec3& delta);
};
