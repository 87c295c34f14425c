#pragma once
// The battle mode's calls into the tutorial and the outcome analytics, in one place. Each call
// reaches its owner when the owner offers it and does nothing otherwise, so the normal game runs
// (and the mode builds) whichever of those parts are present.
#include <cstdint>

#include "game/analytics/AnalyticsManager.h"
#if __has_include("game/gameplay/GameTutorial.h")
#include "game/gameplay/GameTutorial.h"
#define MB_HAS_GAME_TUTORIAL 1
#else
class GameTutorial;
#endif

namespace GPMergeHooks {

// True when a tutorial step is active; false (the normal game) without a tutorial.
inline bool CheckTutorial([[maybe_unused]] GameTutorial* tutorial) {
#ifdef MB_HAS_GAME_TUTORIAL
  return tutorial && tutorial->CheckTutorial();
#else
  return false;
#endif
}

template <class A = AnalyticsManager>
void LevelPassed([[maybe_unused]] int32_t level) {
  if constexpr (requires { A::LogEventLevelPassed(level); }) A::LogEventLevelPassed(level);
}
template <class A = AnalyticsManager>
void LevelFailed([[maybe_unused]] int32_t level) {
  if constexpr (requires { A::LogEventLevelFailed(level); }) A::LogEventLevelFailed(level);
}
template <class A = AnalyticsManager>
void LevelEngage([[maybe_unused]] int32_t level, [[maybe_unused]] int32_t result) {
  if constexpr (requires { A::LogEventLevelEngage(level, result); }) A::LogEventLevelEngage(level, result);
}

}  // namespace GPMergeHooks
