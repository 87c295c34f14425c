/*
 * Faces along the whole line from start to aim rather than along the last step, so the heading
 * changes only when an end moves.
 */
#include "game/battle/TrajectoryLinear.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/battle/TrajectoryMath.h"

void TrajectoryLinear::DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
  auto& tr = GetTransform();
  tr.SetPositionAndRotation(TrajectoryMath::Linear(startPos, endPos, t), TrajectoryMath::LookAlong(endPos - startPos, tr.Rotation()));
}
