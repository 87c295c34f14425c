#pragma once
// Builds a battle unit for one level of a family: the figure and its animations, the unit and
// its relay, outline, hit flash, body capsule, shadow, hit-point bar, level label, sounds and,
// for shooters, the shot it fires.
#include "game/data/ChampionOrigin.h"

namespace engine {
class SceneObject;
}
class ChampionData;

class UnitTemplate {
 public:
  static void Build(engine::SceneObject& root, const ChampionData& data);
  // The side and type (0 melee, 1 ranged) of a level, from the database.
  static ChampionOrigin::Team TeamOf(const ChampionData& data);
  static int TypeOf(const ChampionData& data);
};
