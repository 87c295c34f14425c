#include "game/battle/TrajectoryLinear.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/battle/TrajectoryMath.h"

namespace {
// Turns to look along `dir`; keeps the rotation when there is no direction.
glm::quat LookAlong(const glm::vec3& dir, const glm::quat& current) {
  return glm::dot(dir, dir) > 1e-12f ? engine::math::LookRotation(dir) : current;
}
}  // namespace

void TrajectoryLinear::DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
  auto& tr = GetTransform();
  tr.SetPositionAndRotation(TrajectoryMath::Linear(startPos, endPos, t), LookAlong(endPos - startPos, tr.Rotation()));
}
