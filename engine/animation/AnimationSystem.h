#pragma once
// Advances every live AnimationController once a frame in the animate phase (8), after timers
// and tweens, in the order the controllers were enabled.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationController;

// The frame driver of every enabled AnimationController.
class AnimationSystem : public EngineSystem {
 public:
  int Order() const override { return 10; }
  void OnAnimate(const TimeState& time) override;

  void Register(AnimationController* controller);
  void Unregister(AnimationController* controller);
  size_t Count() const { return controllers_.size(); }

  // Off, or when the engine is not presenting (a headless fast-forward): states, fades, events
  // and root motion run as ever, but bones are written only while a clip with events plays, so anything
  // an event reads (a muzzle's position) is where it would be.
  bool writePoses = true;

 private:
  std::vector<Ref<AnimationController>> controllers_;  // walked every frame; empties pruned
};

}  // namespace engine
