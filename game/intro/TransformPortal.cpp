/*
 * Switches the portal's look and keeps the state, which also picks the material the next blend
 * starts from.
 */
#include "game/intro/TransformPortal.h"

void TransformPortal::SetEnterFieldStatus(bool status) {
  auto from = enterFieldStatus ? enterFieldEnableMat : enterFieldDisableMat;
  auto to = status ? enterFieldEnableMat : enterFieldDisableMat;
  if (enterFieldRend.Need(*this, "enterFieldRend") && from && to) {
    engine::Ref<engine::MeshRenderer> rend = enterFieldRend;
    // Stops a blend still running, or two tweens would write the same material.
    blend_.Kill();
    blend_ = engine::Tween::Float(0, 1, kBlendSeconds, [rend, from, to](float t) {
               if (rend) rend->GetMaterialInstance()->Lerp(*from, *to, t);
             }).SetLink(&GetSceneObject());
  }
  enterFieldStatus = status;
  if (icon.Need(*this, "icon")) icon->SetActive(status);
}
