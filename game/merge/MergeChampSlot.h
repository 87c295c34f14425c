#pragma once
// A slot of the champion board, with its ground marker, highlight marker and slot effects.
#include "engine/core/Ref.h"
#include "game/battle/Champion.h"
#include "game/merge/MergeSlot.h"

class UnitSound;
namespace engine {
class ParticleSystem;
}

class MergeChampSlot : public MergeSlot<Champion> {
 public:
  bool showGround = true;  // ground marker shown when the slot starts
  engine::Ref<engine::SceneObject> ground;
  engine::Ref<engine::SceneObject> highlight;
  engine::Ref<engine::ParticleSystem> placedSmokeVFX, appearVFX, mergeVFX;  // each may be empty
  engine::Ref<UnitSound> placedSFX;  // may be empty

  void Init() override;
  void SetActiveGround(bool value);
  void SetActiveHighlight(bool value);
  bool HighlightOn() const;
  void PlayPlacedSmokeVFX();
  void PlayAppearVFX();
  void PlayMergeVFX();
  void PlayPlacedSFX();
};
