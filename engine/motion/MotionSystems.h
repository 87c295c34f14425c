#pragma once
// Creates the dispatcher, timer and tween systems of an engine together, on first use of any of
// them. Making one later from inside another's animate step would insert it into the engine's
// system list while that list is being walked.
#include "engine/core/Engine.h"
#include "engine/motion/MainThreadDispatcher.h"
#include "engine/motion/TimerSystem.h"
#include "engine/motion/TweenSystem.h"

namespace engine {

inline void EnsureMotionSystems(Engine& engine) {
  if (engine.FindSystem<TweenSystem>() && engine.FindSystem<TimerSystem>() &&
      engine.FindSystem<MainThreadDispatcher>())
    return;
  engine.System<MainThreadDispatcher>();
  engine.System<TimerSystem>();
  engine.System<TweenSystem>();
}

}  // namespace engine
