#pragma once
// Main-thread timers for streams, and disposal tied to behaviours. Runs in the animate phase (8),
// before tweens. A timer due at time T fires in the first frame whose clock (game or real) has
// reached T; a periodic one fires once for every period the frame covered.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/motion/Subscription.h"

namespace engine {

// Main-thread timers on game or real time, and behaviour-tied disposal.
class TimerSystem : public EngineSystem {
 public:
  // A weak way back to a timer system, for cleanups that may run after the engine is gone.
  using WeakRef = std::weak_ptr<TimerSystem*>;

  TimerSystem() : self_(std::make_shared<TimerSystem*>(this)) {}
  ~TimerSystem() override { *self_ = nullptr; }
  WeakRef Weak() const { return self_; }
  // Cancels through a weak reference (nothing when the system is gone).
  static void Cancel(const WeakRef& system, uint64_t id) {
    if (auto p = system.lock(); p && *p) (*p)->Cancel(id);
  }

  int Order() const override { return -10; }
  void OnAnimate(const TimeState& time) override;
  void OnFrameEnd() override { PollOwners(); }
  void OnShutdown() override;

  // Calls `fn` after `seconds` and then every `period` seconds (period 0: once). Returns an id
  // for Cancel. Exceptions thrown by `fn` are logged as errors and cancel the timer.
  uint64_t Schedule(double seconds, double period, bool realTime, std::function<void()> fn);
  void Cancel(uint64_t id);
  size_t TimerCount() const;

  // Disposes `sub` once `owner` is destroyed.
  void DisposeWith(Behaviour* owner, Subscription sub);
  size_t OwnedCount() const { return owned_.size(); }

 private:
  struct Timer {
    uint64_t id;
    double due;     // seconds on its clock
    double period;  // 0 for one-shot
    bool realTime;
    bool cancelled = false;
    std::function<void()> fn;
  };
  struct Owned {
    Ref<Behaviour> owner;
    Subscription sub;
  };
  void PollOwners();
  double Now(bool realTime) const;

  std::vector<Timer> timers_;  // scanned every frame
  std::vector<Timer> added_;   // scheduled while timers fire
  std::vector<Owned> owned_;
  uint64_t nextId_ = 1;
  bool firing_ = false;
  const TimeState* time_ = nullptr;
  std::shared_ptr<TimerSystem*> self_;
};

}  // namespace engine
