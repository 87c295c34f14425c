#pragma once
// Follows a target's position at the offset the two had at creation (the rotation is its own).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class SceneObject;
}

class MoveWith : public engine::Behaviour {
 public:
  Required<engine::SceneObject> target;
  glm::vec3 offset{0};  // own position minus the target's, measured at creation

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};
