#pragma once
// One bonus (draw) level: its slot layout, neighbour distance and reward level.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/AssetRegistry.h"

class LevelBonusData : public engine::DataAsset {
 public:
  int relatedNormalLevel = 0;  // the reward is the earning of level index relatedNormalLevel - 2
  std::string icon;            // picture in the bonus-level browser; may be empty
  int mergeMaxUnit = 2;        // longest neighbour path; 2 .. enemy melee levels + 1
  float neighborDist = 1;      // world units: greatest distance of two neighbouring slots
  bool oneHit = false;         // the first enemy blow fells the whole player team
  std::vector<glm::vec3> childPos;  // one slot per position, in this order (world units)
};
