#pragma once
// What every façade adapter shares: callbacks, unit ids, retry counts, the interstitial capping
// clock, and the hooks that report availability and show failures to analytics.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/motion/Subscription.h"
#include "game/ads/ICustomAds.h"

class BaseAds : public engine::Behaviour, public ICustomAds {
 public:
  bool initialized = false;
  AdCallbacks::DisplayResult DisplayResult;
  AdCallbacks::InterstitialClosed OnInterstitialClosed;
  AdCallbacks::CompleteMethod OnRewardVideoCompleteMethod;
  std::string bannerId, interstitialId, rewardedVideoId;
  BannerPosition bannerPosition = BannerPosition::BOTTOM;
  BannerType bannerType = BannerType::Banner;
  int currentRetryInterstitial = 0;
  int currentRetryRewardedVideo = 0;
  bool autoDisableLoadingInter = false;
  double interstitialReadyTime = 0;  // game time before which no interstitial shows
  engine::Subscription obInter;      // the pending delayed show
  static constexpr int maxRetryCount = 10;
  float interstitialStartLevel = 0;

  std::string AdapterName() const override;

 protected:
  void OnEnable() override { interstitialReadyTime = 0; }
  void OnInterstitialAvailable();
  void OnInterstitialFailedToShow(const std::string& error);
  void OnRewardVideoAvailable();
  void OnRewardVideoFailedToShow(const std::string& error);
  void OnRewardVideoCompleted(bool success);
  void ShowMessage();
};
