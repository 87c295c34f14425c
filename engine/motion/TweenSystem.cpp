#include "engine/motion/TweenSystem.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void TweenSystem::Add(std::shared_ptr<TweenCore> core) {
  if (!core) return;
  (iterating_ ? added_ : tweens_).push_back(std::move(core));
}

void TweenSystem::OnAnimate(const TimeState& time) {
  iterating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore& c = *tweens_[i];
    if (c.parent || !c.Alive()) continue;
    double delta = c.realTime ? time.realDeltaTime : time.deltaTime;
    if (c.bornFrame == time.frameCount) delta = 0;  // made earlier in this frame
    try {
      c.GoTo(c.position + delta);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Tween callback failed: {}", e.what()));
      c.killed = true;
    } catch (...) {
      Log::Error("Tween callback failed");
      c.killed = true;
    }
  }
  iterating_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->parent || !c->Alive(); });
  for (auto& c : added_) tweens_.push_back(std::move(c));
  added_.clear();
  // A tween that ends shows at the full frame rate; an endless one (a pulse, a spin) is
  // decoration that may go on at a resting window's low rate.
  for (const auto& c : tweens_)
    if (c->loops >= 0) {
      if (Engine* e = Engine::CurrentOrNull()) e->KeepAwake();
      break;
    }
}

namespace {
int KillLinked(TweenCore& c, const Object* target, bool complete) {
  if (!c.Alive()) return 0;
  if (c.hasTarget && c.targetKey == target) {
    c.Kill(complete);
    return 1;
  }
  int n = 0;
  for (auto& it : c.items)
    if (it.tween) n += KillLinked(*it.tween, target, complete);
  return n;
}
}  // namespace

int TweenSystem::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Copies: completing may start new tweens.
  for (auto list : {tweens_, added_})
    for (auto& c : list)
      if (!c->parent) n += KillLinked(*c, target, complete);
  return n;
}

void TweenSystem::KillAll(bool complete) {
  for (auto list : {tweens_, added_})
    for (auto& c : list)
      if (!c->parent) c->Kill(complete);
}

size_t TweenSystem::Count() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& c : *list)
      if (!c->parent && c->Alive()) ++n;
  return n;
}

}  // namespace engine
