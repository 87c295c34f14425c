#pragma once
// A disposable handle on a stream subscription (or anything that needs undoing once).
// Copies share one state: disposing any copy disposes all. Dispose runs the cleanups once, newest
// first; a cleanup added after disposal runs at once. An empty (default) handle does nothing.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

// A shared, dispose-once list of cleanups.
class Subscription {
 public:
  Subscription() = default;
  // A live subscription with one cleanup.
  static Subscription Create(std::function<void()> onDispose = {});

  void Dispose() const;
  bool IsDisposed() const { return state_ && state_->disposed; }
  explicit operator bool() const { return state_ != nullptr; }
  void Add(std::function<void()> onDispose) const;
  // Disposed when `owner` is destroyed (checked every frame by the TimerSystem, in the animate
  // phase and right after the frame's destructions). Disposed at once for a null owner (pass
  // ref.Get() of a Ref that may have emptied).
  const Subscription& AddTo(Behaviour* owner) const;

 private:
  struct State {
    bool disposed = false;
    std::vector<std::function<void()>> cleanups;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
