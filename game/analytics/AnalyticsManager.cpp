#include "game/analytics/AnalyticsManager.h"

#include <string>

#include "game/analytics/AnalyticsBackend.h"

void AnalyticsManager::LogEventLevelStart(int32_t level) {
  AnalyticsBackend::Current().LogEvent("level_start", {{"Level", int64_t{level}}});
}

void AnalyticsManager::LogEventLevelPassed(int32_t level) {
  AnalyticsBackend& backend = AnalyticsBackend::Current();
  backend.LogEvent("level_passed", {{"Level", int64_t{level}}});
  backend.SetUserProperty("level_reach", std::to_string(level));
}

void AnalyticsManager::LogEventLevelFailed(int32_t level) {
  AnalyticsBackend::Current().LogEvent("level_failed", {{"Level", int64_t{level}}});
}

void AnalyticsManager::LogEventLevelEngage(int32_t level, int32_t result) {
  AnalyticsBackend::Current().LogEvent("level_engage",
                                       {{"Level", int64_t{level}}, {"Result", std::string(result ? "Win" : "Lose")}});
}

void AnalyticsManager::LogEventLevelEngagePassed(int32_t engageWithLevel) {
  AnalyticsBackend::Current().LogEvent("level_engage_passed", {{"EngageWithLevel", int64_t{engageWithLevel}}});
}
