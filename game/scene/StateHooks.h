#pragma once
// Hooks for the states of an animation controller: root motion on entry, a state stretched to a
// fixed length, and a random parameter value drawn on entry.
#include <string>

#include "engine/animation/StateHook.h"

class ActiveRootMotion : public engine::StateHook {
 public:
  bool isActive = true;      // root motion on while the state plays
  bool resetOnStart = true;  // snap the animated object onto its parent on entry
  bool resetOnExit = false;  // and again on leaving

  void OnStateEnter(engine::AnimationController& controller, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::AnimationController& controller, const engine::AnimatorStateInfo& state) override;
};

class FixedAnimationLength : public engine::StateHook {
 public:
  bool isActive = true;
  float fixedTime = 1;             // seconds the state should take
  std::string speedMultiParaName;  // float parameter that multiplies the state's speed

  void OnStateEnter(engine::AnimationController& controller, const engine::AnimatorStateInfo& state) override;
};

class RandomAnimValue : public engine::StateHook {
 public:
  std::string animParameterName;  // float parameter
  float lowerValue = 0, higherValue = 1;
  bool isRoundNumber = true;  // halves go to the even neighbour
  bool playOnce = false;
  int playCount = 0;  // runtime

  void OnStateEnter(engine::AnimationController& controller, const engine::AnimatorStateInfo& state) override;
  void DoRandomValue(engine::AnimationController& animator);
  // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  static float RoundHalfEven(float v);
};
