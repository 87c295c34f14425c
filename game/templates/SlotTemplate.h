#pragma once
// One champion-board slot: its collider (on while occupied), ground marker, highlight ring,
// placing smoke, appear and merge effects and the placing sound.
#include "game/data/ChampionOrigin.h"

namespace engine {
class SceneObject;
}
class MergeChampSlot;

class SlotTemplate {
 public:
  // team: 0 player side, 1 enemy side (tints the marker and the appear sparkle).
  static MergeChampSlot* Build(engine::SceneObject& root, ChampionOrigin::Team team);
};
