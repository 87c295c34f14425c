/*
 * Switches a unit's outline between its normal look and a highlighted one. OnCreate reads the
 * normal colour and width from the first renderer's shared material, and OverrideOutline writes
 * either those or the override values to each active renderer. The first renderer thus speaks for
 * all: the same base values are restored to every one.
 */
#include "game/battle/ToonOutlineControl.h"

#include "game/framework/Wiring.h"

#include "engine/core/SceneObject.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
int ColorId() {
  // Looked up on the first call and kept, so later calls skip the search by name.
  static const int id = engine::MaterialPropertyBlock::PropertyToID("_OtlColor");
  return id;
}
int WidthId() {
  static const int id = engine::MaterialPropertyBlock::PropertyToID("_OtlWidth");
  return id;
}
}  // namespace

void ToonOutlineControl::OnCreate() {
  // With no first renderer the base values stay at their defaults, black and zero width.
  if (!Wiring::IsSet(*this, !rends.empty() && rends.front(), "rends")) return;
  if (auto& m = rends.front()->GetSharedMaterial()) {
    baseOutlineColor = m->GetColor(ColorId());
    baseOutlineWidth = m->GetFloat(WidthId());
  }
}

void ToonOutlineControl::OverrideOutline(bool status) {
  // The wide outline is pushed out from the full meshes: a coarse one's facets would show in it.
  if (engine::MeshRenderer* first = rends.empty() ? nullptr : rends.front().Get())
    if (auto* group = first->GetSceneObject().GetComponentInParent<engine::DrawGroup>()) group->fullDetail = status;
  for (auto& r : rends) {
    engine::MeshRenderer* m = r.Need(*this, "rends");
    if (!m || !m->GetSceneObject().ActiveInHierarchy()) continue;
    // The values go to the renderer's own instance, not to the shared material that the base
    // values were read from.
    engine::Material* mat = m->GetMaterialInstance();
    if (!mat) continue;
    mat->SetColor(ColorId(), status ? outlineColorOverride : baseOutlineColor);
    mat->SetFloat(WidthId(), status ? outlineWidthOverride : baseOutlineWidth);
  }
}
