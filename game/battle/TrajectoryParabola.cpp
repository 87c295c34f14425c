/*
 * Works out the peak afresh each frame because the aim may move in flight. The old position is
 * saved before it is overwritten, so the shot faces along its latest step.
 */
#include "game/battle/TrajectoryParabola.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "game/battle/TrajectoryMath.h"

void TrajectoryParabola::DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
  auto& tr = GetTransform();
  lastPos = tr.Position();
  peak = TrajectoryMath::ParabolaPeak(startPos, endPos, height, standardDist);
  const glm::vec3 p = TrajectoryMath::Parabola(startPos, endPos, peak, t);
  tr.SetPositionAndRotation(p, TrajectoryMath::LookAlong(p - lastPos, tr.Rotation()));
}
