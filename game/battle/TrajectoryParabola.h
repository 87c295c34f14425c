#pragma once
// A lobbed flight: rises over the first half and falls over the second; short shots stay flat.
#include "game/battle/ITrajectory.h"

class TrajectoryParabola : public ITrajectory {
 public:
  static constexpr float standardDist = 3.0f;  // world units from which a shot gets its full height
  float height = 2;  // world units above the higher end

  void DoMove(const glm::vec3& startPos, const glm::vec3& endPos, float t) override;
  float Peak() const { return peak; }

 private:
  float peak = 0;  // world height of the top of the last flight
  glm::vec3 lastPos{0};
};
