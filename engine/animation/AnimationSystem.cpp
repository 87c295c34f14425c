/*
 * Unregistering only empties a slot, so it cannot shift the list during a walk; empty slots are
 * erased once the walk is over.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"

namespace engine {

void AnimationSystem::Register(AnimationController* c) {
  for (auto& r : controllers_)
    if (r == c) return;
  controllers_.emplace_back(c);
}

void AnimationSystem::Unregister(AnimationController* c) {
  for (auto& r : controllers_)
    if (r == c) r.Reset();
}

void AnimationSystem::OnAnimate(const TimeState& time) {
  // Goes by index and rereads the size, since a Register call during Advance may reallocate the
  // vector.
  for (size_t i = 0; i < controllers_.size(); ++i) {
    AnimationController* c = controllers_[i].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    c->Advance(c->useRealTime ? time.realDeltaTime : time.deltaTime);
  }
  std::erase_if(controllers_, [](const Ref<AnimationController>& r) { return !r; });
}

}  // namespace engine
