/*
 * Supplies the fixed ad unit tables of the local network and tells whether its ads are switched
 * off.
 */
#include "game/ads/AdTypes.h"

#include "engine/core/Engine.h"
#include "game/analytics/RemoteConfigManager.h"
#include "sdk/AdNetwork.h"

std::vector<AdvertiserSettings> LocalAdvertiserSettings() {
  return {{SupportedPlatforms::Android, "local-app-0001", "local-banner-0001", "local-interstitial-0001",
           "local-rewarded-0001"},
          {SupportedPlatforms::IOS, "local-app-0002", "local-banner-0002", "local-interstitial-0002",
           "local-rewarded-0002"}};
}

std::vector<AppOpenAdvertiserSettings> LocalAppOpenSettings() {
  // The three tiers share this one id, so going through them in order asks for the same unit
  // again.
  const std::string id = RemoteConfigManager::kAppOpenUnitId;
  return {{SupportedPlatforms::Android, "local-app-0001", id, id, id}};
}

bool AdsSwitchedOff() { return engine::Engine::Current().System<sdk::AdNetwork>().Settings().mode == sdk::AdMode::Off; }
