#pragma once
// A slot of the champion board, with its ground marker, highlight marker and slot effects.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/battle/Champion.h"
#include "game/merge/MergeSlot.h"
#include "game/framework/Wiring.h"

class UnitSound;
namespace engine {
class ParticleSystem;
}

class MergeChampSlot : public MergeSlot<Champion> {
 public:
  bool showGround = true;  // ground marker shown when the slot starts
  Required<engine::SceneObject> ground;
  Required<engine::SceneObject> highlight;
  Optional<engine::ParticleSystem> placedSmokeVFX, appearVFX, mergeVFX;
  // The lift's sound and the drop's: on an empty slot, a merge, a swap, back on its own slot. Each
  // may be empty.
  Optional<UnitSound> pickSFX, placedSFX, mergeSFX, swapSFX, backSFX;
  // The pick box of a unit at model scale 1 (width, height, depth in world units, standing on
  // the slot); the slot's box collider follows its unit's size so that a press finds the unit
  // the player sees, not the box of a neighbour in front of it. Zero keeps the box as built.
  glm::vec3 pickSize{0};

  void Init() override;
  void OnUnitChange() override;
  void SetActiveGround(bool value);
  void SetActiveHighlight(bool value);
  void PlayPlacedSmokeVFX();
  void PlayAppearVFX();
  void PlayMergeVFX();
  void PlaySFX(const Optional<UnitSound>& sfx);
};
