#pragma once
// Ad networks, platforms, banner kinds and the per-platform ad-unit settings.
#include <functional>
#include <string>
#include <vector>

enum class SupportedAdvertisers { None = 0, Network1 = 1, Network2 = 2, Network3 = 3 };
enum class SupportedPlatforms { Android = 0, IOS = 1, Windows = 2 };
enum class BannerPosition { TOP = 0, BOTTOM = 1 };
enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

struct AdvertiserSettings {
  SupportedPlatforms platform = SupportedPlatforms::Android;
  std::string appId, idBanner, idInterstitial, idRewarded;
};

struct AppOpenAdvertiserSettings {
  SupportedPlatforms platform = SupportedPlatforms::Android;
  std::string appId, ID_TIER_1, ID_TIER_2, ID_TIER_3;  // tried in this order
};

namespace AdCallbacks {
using CompleteMethod = std::function<void(bool success)>;
using InterstitialClosed = std::function<void()>;
using DisplayResult = std::function<void(bool success, BannerPosition, BannerType)>;
}  // namespace AdCallbacks

// The ad units of the local network, per platform (settings are always picked for Android).
std::vector<AdvertiserSettings> LocalAdvertiserSettings();
std::vector<AppOpenAdvertiserSettings> LocalAppOpenSettings();

// True when the local network was started with its ads switched off (--ads off).
bool AdsSwitchedOff();
