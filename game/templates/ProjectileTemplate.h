#pragma once
// Shots of the ranged units: arrows and bolts, sling stones, magic orbs, each with its flight
// path, damage dealer, body, trail and impact.
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "game/data/ChampionOrigin.h"

class ProjectileTemplate {
 public:
  // The shot a weapon fires for a team (0 player side, 1 enemy side).
  static engine::ObjectTemplate For(const std::string& weapon, ChampionOrigin::Team team);
};
