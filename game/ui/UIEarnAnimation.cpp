#include "game/ui/UIEarnAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"

void UIEarnAnimation::SetTrigger(const std::string& name) {
  if (name != "Earn") return;
  ++earnCount;
  if (auto* s = coinSFX.Get(); s && coinClip) s->PlayOneShot(coinClip);
  // Real time: the payout plays while an ad has the time scale at 0.
  if (auto* c = coin.Get())
    engine::Tween::PunchScale(&c->GetTransform(), glm::vec3(0.6f), 0.6f, 6, 0.5f).SetRealTime();
  if (auto* l = label.Get())
    engine::Tween::PunchScale(&l->GetTransform(), glm::vec3(0.3f), 0.5f, 5, 0.5f).SetRealTime();
}
