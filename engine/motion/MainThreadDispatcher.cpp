/*
 * Carries callables from posting threads to the draining one: posts append under a mutex, and a
 * drain swaps the whole batch out, then runs it with the lock released, so a callable may post
 * again without deadlock.
 */
#include "engine/motion/MainThreadDispatcher.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/motion/MotionSystems.h"

namespace engine {

void DispatchQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  if (!closed_) items_.push_back(std::move(fn));
}

std::vector<std::function<void()>> DispatchQueue::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<std::function<void()>> out;
  out.swap(items_);
  return out;
}

void DispatchQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  items_.clear();
}

size_t DispatchQueue::Size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  Engine& e = Engine::Current();
  EnsureMotionSystems(e);
  return e.System<MainThreadDispatcher>();
}

void MainThreadDispatcher::OnAnimate(const TimeState&) { Drain(); }

void MainThreadDispatcher::Drain() {
  for (auto& fn : queue_->TakeAll()) {
    // Caught per callable: the batch has already left the queue, so an escaping exception would
    // lose the rest of it.
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Main-thread work failed: {}", e.what()));
    } catch (...) {
      Log::Error("Main-thread work failed");
    }
  }
}

}  // namespace engine
