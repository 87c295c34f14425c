#pragma once
// Lays out a bonus board's slots from a bonus map: the same slots go to the draw board and to the
// champion board on this object, so slot i of both is the map's position i.
#include "engine/core/ObjectTemplate.h"
#include "game/framework/Wiring.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeDraw.h"

class LevelBonusData;

class MergeDrawBonus : public engine::Behaviour {
 public:
  engine::ObjectTemplate slot;  // builds one MergeChampSlot
  Required<MergeDraw> mergeDraw;
  Required<MergeChamp> mergeChamp;

  // Builds the board of bonus level x (map x mod count). False, with a log line, when the game has
  // no bonus maps or a board is missing.
  bool Init(int x);
};
