#include "game/analytics/AnalyticsManager.h"

void AnalyticsManager::LogEventLevelStart(int32_t /*level*/) {}

void AnalyticsManager::LogEventLevelEngagePassed(int32_t /*level*/) {}
