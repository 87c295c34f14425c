#pragma once
// Pins an object's world position (FixPosition) or rotation (FixRotation) as it was at creation,
// written back every frame after everything else moved it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

class FixPosition : public engine::Behaviour {
 public:
  glm::vec3 position{0};

  // Pins a new position and moves there at once.
  void ChangeFixedPosition(const glm::vec3& newPosition);

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

class FixRotation : public engine::Behaviour {
 public:
  glm::quat rotation{1, 0, 0, 0};

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};
