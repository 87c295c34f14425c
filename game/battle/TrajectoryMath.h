#pragma once
// The flight paths and flight progress of projectiles as plain functions of their inputs, so the
// components stay thin and the curves can be checked at their edge values.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class TrajectoryMath {
 public:
  // Straight line; t is clamped to [0, 1].
  static glm::vec3 Linear(const glm::vec3& start, const glm::vec3& end, float t);

  // Height of the top of a parabola: the higher end, raised by `height` once the ends are at
  // least `standardDist` apart (short shots stay flat). World units.
  static float ParabolaPeak(const glm::vec3& start, const glm::vec3& end, float height, float standardDist);
  // Linear in x and z; y eases out-sine up to `peak` over the first half, in-sine down to the end
  // over the second half. t is not clamped.
  static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float peak, float t);

  // Cubic Bezier curve whose two inner control points are both `control`. t is not clamped.
  static glm::vec3 Arc(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t);

  // Flight progress after one frame of `dt` seconds. With a fixed flight time the progress grows
  // by dt / flyTime without a cap; at a speed it grows by speed / distance * dt, capped at 1
  // (a zero distance arrives at once).
  static float AdvanceProgress(float progress, bool fixedFlyTime, float flyTime, float speed, float distance,
                               float dt);

  // The rotation that looks along `dir`; `current` when there is no direction to look along.
  static glm::quat LookAlong(const glm::vec3& dir, const glm::quat& current);
};
