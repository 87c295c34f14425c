#pragma once
// Code attached to one state of a controller: told when the state is entered (a transition to
// it begins), every frame it plays, and when it is left (its fade-out ends).
#include <cstdint>
#include <string>

namespace engine {

class AnimationController;

// What a controller tells about one of its states.
struct AnimatorStateInfo {
  std::string name;
  int32_t nameHash = 0;
  float length = 0;          // seconds one play of the clip takes at the state's own speed (1 when it has no clip)
  float normalizedTime = 0;  // plays so far: 0.5 halfway through the first, 2.25 a quarter into the third
  float speed = 1;           // effective rate now: state speed x its speed parameter x controller speed
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Base of per-state behaviours (root-motion switches, speed fixers, random values).
class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void OnStateEnter(AnimationController& /*controller*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(AnimationController& /*controller*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(AnimationController& /*controller*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
