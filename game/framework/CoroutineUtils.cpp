/*
 * Small coroutines built from the engine's awaits. Chain starts its routines on the VoidObject
 * host and polls the engine until each has stopped running; the others wait within their own body.
 * Parameters are taken by value so that the coroutine owns them across waits, where a reference
 * could dangle.
 */
#include "game/framework/CoroutineUtils.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/framework/VoidObject.h"

namespace Orbex {

engine::Routine CoroutineUtils::Chain(std::vector<engine::Routine> actions) {
  for (auto& action : actions) {
    // Looked up anew for each step; when there is no host, the remaining routines are dropped.
    VoidObject* host = VoidObject::Instance();
    if (!host) co_return;
    engine::RoutineHandle h = host->StartRoutine(std::move(action));
    co_await engine::Until([h] { return !engine::Engine::Current().Routines().IsRunning(h); });
  }
}

engine::Routine CoroutineUtils::DelaySeconds(float delay, std::function<void()> action) {
  co_await engine::Seconds(delay);
  if (action) action();
}

engine::Routine CoroutineUtils::WaitForSeconds(float time) { co_await engine::Seconds(time); }

engine::Routine CoroutineUtils::WaitForSecondsRealtime(float time) { co_await engine::RealSeconds(time); }

engine::Routine CoroutineUtils::Do(std::function<void()> action) {
  if (action) action();
  co_await engine::NextFrame();
}

engine::Routine CoroutineUtils::DoNextFrame(std::function<void()> action) {
  co_await engine::EndOfFrame();
  if (action) action();
}

engine::Routine CoroutineUtils::LinearAction(float time, std::function<void(float)> callback) {
  float elapsed = 0;
  // With time 2 and frames of 0.5 s the callback gets 0, 0.25, 0.5, 0.75, then 1. A time of 0
  // skips the loop, so nothing is divided by zero and only the final 1 is given.
  while (elapsed < time) {
    callback(elapsed / time);
    co_await engine::EndOfFrame();
    elapsed += engine::Time::deltaTime();
  }
  callback(1.f);
}

engine::Routine CoroutineUtils::IntervalAction(float interval, float duration, std::function<void(int)> callback) {
  // No interval has no count to give (and dividing by it would overflow the count).
  if (!(interval > 0) || !callback) co_return;
  float elapsed = 0;
  // Starting below zero makes count 0 due on the first pass.
  int count = -1;
  while (elapsed < duration) {
    const int a = static_cast<int>(std::floor(elapsed / interval));
    if (count < a) {
      // Goes up by one even when a long frame spans several intervals: if elapsed jumps from 0 to
      // 2.5 with interval 1, this pass gives 1 and the next gives 2, provided `duration` has not
      // run out.
      ++count;
      callback(count);
    }
    co_await engine::EndOfFrame();
    elapsed += engine::Time::deltaTime();
  }
}

}  // namespace Orbex
