#pragma once
// Game analytics: the level events the game flow reports. Sends nothing yet; the backend
// wiring comes with the analytics service.
#include <cstdint>

class AnalyticsManager {
 public:
  static void LogEventLevelStart(int32_t level);
  static void LogEventLevelEngagePassed(int32_t level);
};
