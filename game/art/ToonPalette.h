#pragma once
// The game's colours and the shared toon materials made from them (one per colour, so units
// share materials until a flash or an outline gives a renderer its own values).
#include <glm/glm.hpp>
#include <memory>

#include "game/data/ChampionOrigin.h"

namespace engine {
class Material;
}

class ToonPalette {
 public:
  // Team colours, linear RGBA. type: 0 melee, 1 ranged.
  static glm::vec4 TeamMain(ChampionOrigin::Team team);
  static glm::vec4 TeamDark(ChampionOrigin::Team team);
  static glm::vec4 Skin(ChampionOrigin::Team team, int type);
  // The colour of a unit level's number (from 1): neighbouring levels never share one.
  static glm::vec4 LevelColor(int level);
  static constexpr glm::vec4 kMetal{0.72f, 0.75f, 0.8f, 1};
  static constexpr glm::vec4 kGold{1.0f, 0.78f, 0.25f, 1};
  static constexpr glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1};
  static constexpr glm::vec4 kInk{0.08f, 0.06f, 0.1f, 1};
  static constexpr glm::vec4 kOutline{0.1f, 0.07f, 0.12f, 1};
  static constexpr float kOutlineWidth = 0.025f;  // world units

  // A toon material of this colour with the game's outline; shared by every caller.
  static std::shared_ptr<engine::Material> Toon(glm::vec4 color);
  // An unlit, alpha-blended material (markers, glows); shared by every caller.
  static std::shared_ptr<engine::Material> Overlay(glm::vec4 color);
};
