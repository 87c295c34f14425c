/*
 * Builds the timeline through one placement routine, which keeps items sorted by start time and
 * the duration at the latest end. Appending starts at that duration; joining reuses the start of
 * the step placed last, which may be a callback.
 */
#include "engine/motion/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> fn) {
  if (!core_) return;
  if (at < 0) at = 0;
  TweenCore::Item item;
  item.at = at;
  double end = at;
  if (tween) {
    // A tween has one parent at most and a sequence can't contain itself, so such a step is
    // ignored.
    if (tween.get() == core_.get() || tween->parent) return;
    tween->parent = core_.get();  // the system drops it from its own list
    end = at + tween->TotalLength();
    item.tween = std::move(tween);
  } else {
    item.callback = std::move(fn);
  }
  // Finds the place after equal starts, so simultaneous steps keep the order they were added.
  auto pos = std::upper_bound(core_->items.begin(), core_->items.end(), at,
                              [](double a, const TweenCore::Item& it) { return a < it.at; });
  core_->items.insert(pos, std::move(item));
  core_->duration = std::max(core_->duration, end);
  lastStart_ = at;
}

Sequence& Sequence::Append(const Tween& t) {
  if (core_ && t.Core()) Place(core_->duration, t.Core(), nullptr);
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  if (core_ && t.Core()) Place(lastStart_, t.Core(), nullptr);
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  if (core_ && t.Core()) Place(atSeconds, t.Core(), nullptr);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (core_) Place(core_->duration, nullptr, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (core_) Place(atSeconds, nullptr, std::move(fn));
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // Leaves lastStart_ alone, so a following Join still starts with the step before the gap.
  if (core_ && seconds > 0) core_->duration += seconds;
  return *this;
}

}  // namespace engine
