#include "game/battle/TrajectoryArc.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "game/battle/Projectile.h"
#include "game/battle/TrajectoryMath.h"

void TrajectoryArc::Init(Projectile* p) {
  ITrajectory::Init(p);
  const glm::vec3 dir = p->destination - p->startPos;
  auto& tr = GetTransform();
  tr.SetRotation(TrajectoryMath::LookAlong(dir, tr.Rotation()));
  auto& rnd = engine::Random::Global();
  const float a = rnd.Range(0.f, 0.3f);
  const float b = rnd.Range(0.f, outerRange);
  const float c = rnd.Range(-outerRange, outerRange);
  // A world position as it stands, not offset by the launch point: the field is centred on the
  // origin, so every shot bends over mid-field.
  controlPoint = dir * a + glm::vec3(0, 1, 0) * b + glm::vec3(1, 0, 0) * c;
}

void TrajectoryArc::DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) {
  auto& tr = GetTransform();
  lastPos = tr.Position();
  const glm::vec3 p = TrajectoryMath::Arc(startPos, controlPoint, endPos, t);
  tr.SetPositionAndRotation(p, TrajectoryMath::LookAlong(p - lastPos, tr.Rotation()));
}
