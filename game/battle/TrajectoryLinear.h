#pragma once
// Straight flight, facing along the line.
#include "game/battle/ITrajectory.h"

class TrajectoryLinear : public ITrajectory {
 public:
  void DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) override;
};
