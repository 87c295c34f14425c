#pragma once
// Game analytics: the level events the game flow reports, named and filled in here and handed to
// the engine's AnalyticsBackend (which sends nothing until the backend service installs itself).
#include <cstdint>

class AnalyticsManager {
 public:
  static void LogEventLevelStart(int32_t level);
  static void LogEventLevelPassed(int32_t level);
  static void LogEventLevelFailed(int32_t level);
  // result non-zero for a win.
  static void LogEventLevelEngage(int32_t level, int32_t result);
  static void LogEventLevelEngagePassed(int32_t engageWithLevel);
};
