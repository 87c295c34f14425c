#pragma once
// A timeline of tweens and callbacks played as one tween:
//
//   Sequence s = Tween::NewSequence();
//   s.AppendCallback([] { Show(); })
//    .Append(Tween::Scale(t, 1.05f, 0.2f).SetEase(Ease::OutBack))
//    .Append(Tween::Scale(t, 1.f, 0.3f))
//    .AppendInterval(2.f)
//    .Append(Tween::Float(1, 0, 0.5f, setAlpha));
//
// Tweens handed to a sequence stop running on their own: add them in the frame they are made.
// Killing the sequence without completing kills its steps too: none of them writes again.
// A sequence plays once (SetLoops and SetEase do not apply to it); its steps keep their own.
#include <functional>

#include "engine/motion/Tween.h"

namespace engine {

// A tween made of other tweens and callbacks placed on one timeline.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

  // After everything so far.
  Sequence& Append(const Tween& t);
  // At the start of the last appended (or inserted) step.
  Sequence& Join(const Tween& t);
  // At `atSeconds` from the start of the sequence.
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& AppendInterval(float seconds);

  // Length in seconds (without the sequence's own delay).
  float Length() const { return Duration(); }

 private:
  void Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> fn);
  double lastStart_ = 0;
};

}  // namespace engine
