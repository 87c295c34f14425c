/*
 * Advances one tween or sequence along its own timeline. GoTo takes an absolute position, starts
 * the core once the delay has passed, then writes the eased value or walks the sequence's items,
 * and leaves the end to Finish. Callbacks may kill or complete the core they run on, so Alive is
 * tested again before work goes on.
 */
#include "engine/motion/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Seconds: float frame deltas that add up to a duration still reach it.
constexpr double kSlack = 1e-6;
}  // namespace

double TweenCore::TotalLength() const {
  if (isSequence) return delay + duration;  // sequences play once
  // Inside a sequence an endless tween counts as one loop, which keeps the length finite. Three
  // loops of 2 s after a 1 s delay give 7.
  if (loops < 0 && !parent) return std::numeric_limits<double>::infinity();
  return delay + duration * (loops > 1 ? loops : 1);
}

float TweenCore::Eased(float t) const { return customEase ? customEase(t) : EaseValue(ease, t); }

void TweenCore::GoTo(double pos) {
  if (!Alive()) return;
  if (TargetLost()) {
    killed = true;  // silently: no completion, never writes again
    KillChildren();
    return;
  }
  position = pos;
  if (pos + kSlack < delay) return;
  if (!started) {
    started = true;
    if (capture) capture();
    if (onStart) onStart();
    if (!Alive()) return;
  }
  const double t = std::max(0.0, pos - delay);
  if (isSequence) {
    for (size_t i = 0; i < items.size(); ++i) {
      double local = t - items[i].at;
      // Items are sorted by start time, so the first one not yet due ends the walk.
      if (local + kSlack < 0) break;
      local = std::max(0.0, local);
      if (items[i].tween) {
        auto child = items[i].tween;  // a callback may clear items
        child->GoTo(local);
      } else if (!items[i].fired) {
        items[i].fired = true;
        if (items[i].callback) items[i].callback();
      }
      if (!Alive()) return;
    }
    if (onUpdate) onUpdate();
    if (Alive() && t + kSlack >= duration) Finish();
    return;
  }
  const bool endless = loops < 0 && !parent;
  const int loopCount = loops > 1 ? loops : 1;
  if (!endless && t + kSlack >= duration * loopCount) {
    Finish();
    return;
  }
  double loopIndex = duration > 0 ? std::floor(t / duration) : 0;
  float frac = duration > 0 ? static_cast<float>((t - loopIndex * duration) / duration) : 1.f;
  // Odd loops run backwards: with duration 2, t = 2.5 is loop 1 at 0.25, which becomes 0.75.
  if (loopType == LoopType::Yoyo && static_cast<int64_t>(loopIndex) % 2 == 1) frac = 1 - frac;
  if (apply) apply(Eased(frac));
  if (Alive() && onUpdate) onUpdate();
}

void TweenCore::Finish() {
  if (!Alive()) return;
  if (TargetLost()) {
    killed = true;
    KillChildren();
    return;
  }
  if (!started) {
    started = true;
    if (capture) capture();
    if (onStart) onStart();
    if (!Alive()) return;
  }
  if (isSequence) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].tween) {
        auto child = items[i].tween;
        child->Finish();
      } else if (!items[i].fired) {
        items[i].fired = true;
        if (items[i].callback) items[i].callback();
      }
      if (!Alive()) return;
    }
  } else if (apply) {
    const int loopCount = loops > 1 ? loops : 1;
    // An even Yoyo count ends on a backward loop, so 2 loops finish at progress 0 and 3 at
    // progress 1.
    bool backAtStart = loopType == LoopType::Yoyo && loops >= 0 && loopCount % 2 == 0;
    apply(Eased(backAtStart ? 0.f : 1.f));
  }
  if (!Alive()) return;
  // Set before the callbacks, so a Finish called from inside them returns at once.
  completed = true;
  position = TotalLength();
  if (onUpdate) onUpdate();
  if (onComplete) onComplete();
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete) Finish();
  if (killed) return;  // its own callbacks killed it
  killed = true;
  KillChildren();
  if (onKill) onKill();
}

void TweenCore::KillChildren() {
  // Steps are only flagged; their own onKill does not run.
  for (auto& it : items)
    if (it.tween) it.tween->killed = true;
}

}  // namespace engine
