/*
 * Fits the slot's pick box to the unit standing on it and passes marker, particle and sound
 * requests to parts that may be absent. When the unit changes, the box is resized first, then the
 * base step snaps the unit to the slot and switches the collider on or off.
 */
#include "game/merge/MergeChampSlot.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/ChampionData.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/UnitSound.h"

void MergeChampSlot::Init() {
  MergeSlot<Champion>::Init();
  SetActiveGround(showGround);
}

void MergeChampSlot::OnUnitChange() {
  if (pickSize.y > 0)
    if (auto* box = dynamic_cast<engine::BoxCollider*>(coll.Get())) {
      const Champion* u = Unit();
      // No unit, no data or a scale of zero or less counts as 1.
      const float scale = u && u->soData && u->soData->modelScale > 0 ? u->soData->modelScale : 1.f;
      box->size = pickSize * scale;
      // Half the height up keeps the bottom on the slot: a height of 2 at scale 1.5 gives 3,
      // centred at 1.5.
      box->center = {0, box->size.y * 0.5f, 0};
    }
  MergeSlot<Champion>::OnUnitChange();
}

void MergeChampSlot::SetActiveGround(bool value) {
  // Remembered too, so hiding the ground before the slot's first frame is not undone by Init.
  showGround = value;
  if (auto* g = ground.Need(*this, "ground")) g->SetActive(value);
}
void MergeChampSlot::SetActiveHighlight(bool value) {
  if (auto* h = highlight.Need(*this, "highlight")) h->SetActive(value);
}
void MergeChampSlot::PlayPlacedSmokeVFX() {
  if (auto* p = placedSmokeVFX.Get()) p->Play();
}
void MergeChampSlot::PlayAppearVFX() {
  if (auto* p = appearVFX.Get()) p->Play();
}
void MergeChampSlot::PlayMergeVFX() {
  if (auto* p = mergeVFX.Get()) p->Play();
}
void MergeChampSlot::PlaySFX(const Optional<UnitSound>& sfx) {
  if (auto* s = sfx.Get()) s->Play();
}
