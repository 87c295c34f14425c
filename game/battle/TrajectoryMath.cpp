/*
 * Supplies the stateless arithmetic behind a shot: AdvanceProgress turns frame time into progress,
 * and the curve functions turn progress into a position.
 */
#include "game/battle/TrajectoryMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

glm::vec3 TrajectoryMath::Linear(const glm::vec3& start, const glm::vec3& end, float t) {
  const float u = std::clamp(t, 0.f, 1.f);
  return start + (end - start) * u;
}

float TrajectoryMath::ParabolaPeak(const glm::vec3& start, const glm::vec3& end, float height, float standardDist) {
  const float d = glm::length(end - start);
  // The floor makes this a switch, not a ramp: with a standardDist of 3, a shot of 2.9 gets 0 and
  // one of 3 or more gets 1.
  const float factor = standardDist > 0 ? std::floor(std::min(d / standardDist, 1.f)) : 1.f;
  return std::max(start.y, end.y) + factor * height;
}

glm::vec3 TrajectoryMath::Parabola(const glm::vec3& start, const glm::vec3& end, float peak, float t) {
  const float x = start.x + (end.x - start.x) * t;
  const float z = start.z + (end.z - start.z) * t;
  float y;
  // Both halves give the peak at t = 0.5, so the height does not jump. At t = 0.25 the sine is
  // about 0.71, so 71 percent of the climb is already done.
  if (t < 0.5f)
    y = start.y + (peak - start.y) * std::sin(2 * t * kHalfPi);
  else
    y = peak + (end.y - peak) * (1 - std::cos(2 * (t - 0.5f) * kHalfPi));
  return {x, y, z};
}

glm::vec3 TrajectoryMath::Arc(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t) {
  const float s = 1 - t;
  // At t = 0.5 the control point weighs 0.75 and each end 0.125, so the curve bends towards it
  // without reaching it.
  return s * s * s * start + 3 * s * s * t * control + 3 * s * t * t * control + t * t * t * end;
}

float TrajectoryMath::AdvanceProgress(float progress, bool fixedFlyTime, float flyTime, float speed, float distance,
                                      float dt) {
  if (fixedFlyTime) return progress + (flyTime > 0 ? dt / flyTime : std::numeric_limits<float>::infinity());
  // Also keeps the division below from meeting a zero distance.
  if (distance <= 0) return 1.f;
  return std::min(progress + speed / distance * dt, 1.f);
}

glm::quat TrajectoryMath::LookAlong(const glm::vec3& dir, const glm::quat& current) {
  // Compares the squared length, so steps shorter than about a millionth of a unit keep the
  // current rotation.
  return glm::dot(dir, dir) > 1e-12f ? engine::math::LookRotation(dir) : current;
}
