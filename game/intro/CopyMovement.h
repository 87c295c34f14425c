#pragma once
// Makes a visible body glide after a target's sideways position at a limited speed and turn
// towards the way it moves, instead of jumping with the steering body.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

class CopyMovement : public engine::Behaviour {
 public:
  bool copyPosition = true;
  bool copyRotation = true;
  Required<engine::Transform> target;  // SetTarget moves it to another body
  float limit = 2;                         // world units: own local x stays within +-limit
  float offset = 0;                        // world units added to the target's local x
  float rotateSpeed = 30;                  // turn factor per second towards the movement
  float horizontalMovementSpeed = 5;       // world units per second, the greatest sideways speed

  float Offset() const { return offset; }
  void SetOffset(float v) { offset = v; }
  float HorizontalMovementSpeed() const { return horizontalMovementSpeed; }
  void SetHorizontalMovementSpeed(float v) { horizontalMovementSpeed = v; }

  void SetTarget(engine::Transform* newTarget) { target = newTarget; }
  void SetTargetSameAs(const CopyMovement& otherCM) { target = otherCM.target; }
  // Stops copying the rotation, turns the local rotation to `rotate` (Euler degrees) over
  // `duration` seconds the shortest way, then copies the rotation again.
  void KeepLocalRotation(const glm::vec3& rotate, float duration);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  glm::vec3 _positionLastFrame{0};
  engine::Tween keepRotation_;
};
