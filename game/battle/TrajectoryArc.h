#pragma once
// A curved flight through a random bend over mid-field (near the world origin), facing along the
// curve.
#include "game/battle/ITrajectory.h"

class TrajectoryArc : public ITrajectory {
 public:
  float outerRange = 3;  // world units: how far up and sideways the bend may reach

  void Init(Projectile* p) override;
  void DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) override;
  glm::vec3 ControlPoint() const { return controlPoint; }

 private:
  glm::vec3 lastPos{0};
  glm::vec3 controlPoint{0};  // world position of the bend
};
