#pragma once
// App-open ads: shown during the loading screen once one is loaded, and when the app comes back
// from the background (never when it comes back from a full-screen ad of the game).
#include <functional>
#include <memory>
#include <vector>

#include "game/ads/AdTypes.h"
#include "game/ads/ICustomAds.h"
#include "game/framework/IService.h"
#include "game/framework/velmora/Singleton.h"

struct AppOpenAdvertiser {
  ICustomAppOpenAds* advertiserScript = nullptr;
  AppOpenAdvertiserSettings appOpenAdvertiserSettings;
};

class AppOpenAdManager : public Velmora::Singleton<AppOpenAdManager>, public Velmora::IService {
 public:
  // Inspector.
  bool enableAds = true;  // --ads off clears it when the manager is created
  bool isTestAds = false;
  SupportedAdvertisers typeAdvertiser = SupportedAdvertisers::Network1;
  std::vector<AppOpenAdvertiserSettings> appOpenAdvertiserSettings = LocalAppOpenSettings();

  bool ResumeFromAds = false;  // true while the app returns from a full-screen ad
  bool initialized = false;
  std::unique_ptr<AppOpenAdvertiser> advertiser;
  bool canRepeatLoad = false;
  bool didShowAoALoadingTime = false;
  double lastCheck = -1;  // game time of the last try during loading

  void Initialize() override;
  bool ShowAppOpenAd(std::function<void()> appOpenAdClosed);
  // Called every loading frame: tries at most every 0.2 s until an ad was shown.
  void ShowAOAIfLoadedInLoadingTime();
  void LoadAOAIfNotAvailable();
  bool IsAppOpenAdAvailable() const;

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
};
