/*
 * Fires due callbacks in the animate step and disposes subscriptions whose owner has gone. The
 * timer list is walked by index; meanwhile new timers go to a second list and cancelled ones are
 * only flagged, so the walk stays valid. Afterwards flagged timers are erased and new ones merged
 * in, so a timer made by a handler waits for a later step.
 */
#include "engine/motion/TimerSystem.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kSlack = 1e-6;  // seconds: float deltas summing to a period still reach it
constexpr int kMaxCatchUp = 1000;  // fires of one timer in one frame, for tiny periods
}  // namespace

double TimerSystem::Now(bool realTime) const {
  if (time_) return realTime ? time_->realTime : time_->time;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return 0;
  return realTime ? e->GetTime().realTime : e->GetTime().time;
}

uint64_t TimerSystem::Schedule(double seconds, double period, bool realTime, std::function<void()> fn) {
  // A negative or NaN delay or period becomes 0, and a period of 0 means the timer fires once.
  Timer t{nextId_++, Now(realTime) + std::max(0.0, seconds), std::max(0.0, period), realTime, false,
          std::move(fn)};
  uint64_t id = t.id;
  (firing_ ? added_ : timers_).push_back(std::move(t));
  return id;
}

void TimerSystem::Cancel(uint64_t id) {
  for (auto* list : {&timers_, &added_})
    for (auto& t : *list)
      if (t.id == id) {
        t.cancelled = true;
        // During firing the handler stays until the cleanup after the walk.
        if (!firing_) t.fn = nullptr;  // releases what it captured
      }
}

size_t TimerSystem::TimerCount() const {
  size_t n = 0;
  for (auto* list : {&timers_, &added_})
    for (auto& t : *list) n += t.cancelled ? 0 : 1;
  return n;
}

void TimerSystem::OnAnimate(const TimeState& time) {
  time_ = &time;
  // Comes before firing so that a timer whose subscription lost its owner is cancelled first.
  PollOwners();
  firing_ = true;
  for (size_t i = 0; i < timers_.size(); ++i) {
    int fired = 0;
    while (!timers_[i].cancelled && timers_[i].due <= Now(timers_[i].realTime) + kSlack) {
      Timer& t = timers_[i];
      // Stepping from the due time keeps the rhythm: due 1.0 with period 0.5 at time 2.1 fires
      // three times and leaves 2.5.
      if (t.period > 0) t.due += t.period;
      else t.cancelled = true;
      auto fn = t.fn;  // `t` may move if a handler schedules (it goes to added_, but be safe)
      try {
        if (fn) fn();
      } catch (const std::exception& e) {
        Log::Error(fmt::format("Timer handler failed: {}", e.what()));
        timers_[i].cancelled = true;
      } catch (...) {
        Log::Error("Timer handler failed");
        timers_[i].cancelled = true;
      }
      // The backlog beyond the cap is dropped, and the next fire is one period from now.
      if (++fired >= kMaxCatchUp && !timers_[i].cancelled) {
        timers_[i].due = Now(timers_[i].realTime) + timers_[i].period;
        break;
      }
    }
  }
  firing_ = false;
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
  for (auto& t : added_)
    if (!t.cancelled) timers_.push_back(std::move(t));
  added_.clear();
  time_ = nullptr;
}

void TimerSystem::OnShutdown() {
  auto owned = std::move(owned_);
  owned_.clear();
  for (auto& o : owned) o.sub.Dispose();
  timers_.clear();
  added_.clear();
}

void TimerSystem::DisposeWith(Behaviour* owner, Subscription sub) {
  owned_.push_back(Owned{Ref<Behaviour>(owner), std::move(sub)});
}

void TimerSystem::PollOwners() {
  // Disposed only after the erase, since a cleanup may call DisposeWith and change owned_ during
  // the walk.
  std::vector<Subscription> dead;
  std::erase_if(owned_, [&](Owned& o) {
    if (o.sub.IsDisposed()) return true;
    if (o.owner) return false;
    dead.push_back(o.sub);
    return true;
  });
  for (auto& s : dead) s.Dispose();
}

}  // namespace engine
