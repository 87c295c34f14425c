/*
 * Acts when a controller enters or leaves a state: sets root motion and snaps the object to its
 * parent, or writes a float parameter the controller can read.
 */
#include "game/scene/StateHooks.h"

#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/framework/LogOnce.h"

namespace {
void SnapToParent(engine::AnimationController& c) {
  engine::Transform& t = c.GetTransform();
  if (const engine::Transform* p = t.Parent()) t.SetPositionAndRotation(p->Position(), p->Rotation());
}
}  // namespace

void ActiveRootMotion::OnStateEnter(engine::AnimationController& controller, const engine::AnimatorStateInfo&) {
  if (resetOnStart) SnapToParent(controller);
  controller.SetApplyRootMotion(isActive);
}

void ActiveRootMotion::OnStateExit(engine::AnimationController& controller, const engine::AnimatorStateInfo&) {
  if (resetOnExit) SnapToParent(controller);
}

void FixedAnimationLength::OnStateEnter(engine::AnimationController& controller,
                                        const engine::AnimatorStateInfo& state) {
  if (!isActive) return;
  // Written as a negation so that NaN is refused too. A length of 2 with fixedTime 0.5 gives a
  // multiplier of 4.
  if (!(fixedTime > 0)) {
    LogErrorOnce("FixedAnimationLength." + state.name,
                 "FixedAnimationLength on '" + state.name + "': fixedTime must be above 0; the speed is left as it is");
    return;
  }
  controller.SetFloat(speedMultiParaName, state.length / fixedTime);
}

void RandomAnimValue::OnStateEnter(engine::AnimationController& controller, const engine::AnimatorStateInfo&) {
  // The count rises on state entry, so direct calls to DoRandomValue do not use up the single
  // play.
  if (playOnce && playCount != 0) return;
  DoRandomValue(controller);
  ++playCount;
}

float RandomAnimValue::RoundHalfEven(float v) {
  const float lo = std::floor(v), frac = v - lo;
  if (frac > 0.5f) return lo + 1;
  if (frac < 0.5f) return lo;
  // Reached just for exact halves: -2.5 has lo -3, whose remainder is -1 and not 0, so the result
  // is -3 + 1 = -2.
  return std::fmod(lo, 2.f) == 0 ? lo : lo + 1;
}

void RandomAnimValue::DoRandomValue(engine::AnimationController& animator) {
  float v = engine::Random::Global().Range(lowerValue, higherValue);
  if (isRoundNumber) v = RoundHalfEven(v);
  animator.SetFloat(animParameterName, v);
}
