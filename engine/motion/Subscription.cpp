/*
 * Keeps a list of undo steps in a state shared by all copies of a handle, and empties it on the
 * first disposal. Tying a handle to an owner passes a copy to the timer system, which watches the
 * owner.
 */
#include "engine/motion/Subscription.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/motion/MotionSystems.h"

namespace engine {

Subscription Subscription::Create(std::function<void()> onDispose) {
  Subscription s;
  s.state_ = std::make_shared<State>();
  if (onDispose) s.state_->cleanups.push_back(std::move(onDispose));
  return s;
}

void Subscription::Dispose() const {
  if (!state_ || state_->disposed) return;
  // Set before the cleanups run: one that disposes again returns early, and one that calls Add has
  // its addition run immediately.
  state_->disposed = true;
  auto cleanups = std::move(state_->cleanups);  // drops captures: breaks reference cycles
  state_->cleanups.clear();
  for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it)
    if (*it) (*it)();
}

void Subscription::Add(std::function<void()> onDispose) const {
  if (!state_ || !onDispose) return;
  if (state_->disposed) {
    onDispose();
    return;
  }
  state_->cleanups.push_back(std::move(onDispose));
}

const Subscription& Subscription::AddTo(Behaviour* owner) const {
  if (!state_ || state_->disposed) return *this;
  Engine* engine = Engine::CurrentOrNull();
  if (!owner || !engine) {
    Dispose();
    return *this;
  }
  EnsureMotionSystems(*engine);
  engine->System<TimerSystem>().DisposeWith(owner, *this);
  return *this;
}

}  // namespace engine
