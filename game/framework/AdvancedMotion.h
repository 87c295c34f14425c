#pragma once
// Ready-made position and scale tweens (world coordinates, no snapping).
#include <glm/vec3.hpp>

#include "engine/motion/Tween.h"

namespace engine {
class Transform;
}

namespace Orbex {

class AdvancedMotion {
 public:
  // Up over the higher of start and destination by `height`, then down; X and Z linear.
  // Returns the Z tween.
  static engine::Tween DoParabolaMotion(engine::Transform* trans, const glm::vec3& destination, float height,
                                        float duration);
  // A hop in place of `height`; returns the rising tween.
  static engine::Tween DoParabolaYMotion(engine::Transform* trans, float height, float duration);
  // X and Z ease out while Y eases in; returns the Y tween.
  static engine::Tween DoArcMotion(engine::Transform* trans, const glm::vec3& destination, float duration);
  // Swells the local scale to `targetValue` and back; returns the first tween.
  static engine::Tween DoBreath(engine::Transform* trans, const glm::vec3& targetValue, float duration);
};

}  // namespace Orbex
