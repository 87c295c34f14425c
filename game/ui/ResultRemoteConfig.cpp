/*
 * Looks up one remote setting, giving nothing while the backend is not ready or has no value for
 * the key.
 */
#include "game/ui/ResultRemoteConfig.h"

#include "game/analytics/AnalyticsBackend.h"

std::optional<int32_t> ResultRemoteConfig::IntersStartLevel() {
  const AnalyticsBackend& backend = AnalyticsBackend::Current();
  if (!backend.IsRemoteConfigReady()) return std::nullopt;
  const std::optional<int64_t> value = backend.GetConfigValue(kIntersStartLevelKey);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}
