#pragma once
// Card pictures of units: the unit's own figure rendered on a transparent background when a GL
// context exists, else a drawn badge (a circle in the side's colour with a figure on it), so
// layout and tests behave the same headless. One picture per unit, made on first use.
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/data/ChampionOrigin.h"

class ChampionData;

class UnitIcons {
 public:
  static constexpr int kSize = 192;  // pixels, square
  // World units of the sphere every card picture frames: the tallest figure on the board
  // (kUnitTop less its label) fills it.
  static constexpr float kFrameRadius = 1.0f;

  static std::shared_ptr<engine::ui::Sprite> Get(const ChampionData& unit);
  // The drawn badge of a side and type (0 melee, 1 ranged).
  static std::shared_ptr<engine::ui::Sprite> Badge(ChampionOrigin::Team team, int type);
  // The unit's figure rendered at `size` pixels on a transparent background, uncached; null
  // without a GL context or a builder for the unit.
  static std::shared_ptr<engine::ui::Sprite> Rendered(const ChampionData& unit, int size);
};

// The card picture of `unit` (see UnitIcons::Get).
std::shared_ptr<engine::ui::Sprite> UnitIcon(const ChampionData& unit);
