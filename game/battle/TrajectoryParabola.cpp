#include "game/battle/TrajectoryParabola.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/battle/TrajectoryMath.h"

namespace {
// Turns to look along `dir`; keeps the rotation when there is no direction.
glm::quat LookAlong(const glm::vec3& dir, const glm::quat& current) {
  return glm::dot(dir, dir) > 1e-12f ? engine::math::LookRotation(dir) : current;
}
}  // namespace

void TrajectoryParabola::DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
  auto& tr = GetTransform();
  lastPos = tr.Position();
  peak = TrajectoryMath::ParabolaPeak(startPos, endPos, height, standardDist);
  const glm::vec3 p = TrajectoryMath::Parabola(startPos, endPos, peak, t);
  tr.SetPositionAndRotation(p, LookAlong(p - lastPos, tr.Rotation()));
}
