#pragma once
// The façade's adapter for the local ad network: keeps one interstitial and one rewarded video
// loaded, shows them with the game paused, and hands their outcome back on the main thread.
#include <memory>

#include "engine/core/Routine.h"
#include "game/ads/BaseAds.h"
#include "sdk/AdNetwork.h"

class AdNetworkAdapter : public BaseAds {
 public:
  static constexpr float reloadTime = 5.0f;  // real seconds before a failed load is retried
  static constexpr const char* kTestBanner = "local-test-banner";
  static constexpr const char* kTestInterstitial = "local-test-interstitial";
  static constexpr const char* kTestRewarded = "local-test-rewarded";

  void InitializeAds(const std::vector<AdvertiserSettings>& platformSettings, bool enableTestAd,
                     bool enableDebugger) override;
  bool IsRewardVideoAvailable() const override { return bool(rewardedAd); }
  bool ShowRewardVideo(AdCallbacks::CompleteMethod completeMethod, const std::string& placement) override;
  bool IsInterstitialAvailable() const override { return bool(interstitialAd); }
  bool ShowInterstitial(AdCallbacks::InterstitialClosed closed, const std::string& placement,
                        bool autoDisableLoading) override;
  bool IsBannerAvailable() const override { return bannerLoaded; }
  void ShowBanner(BannerPosition position, BannerType bannerType, AdCallbacks::DisplayResult displayResult) override;
  void HideBanner() override;

  // Pending work recorded by network events and done in the next step.
  bool triggerCompleteMethod = false;         // the reward has not been earned yet
  bool triggerRewardedVideoCallback = false;  // a rewarded completion is owed
  bool triggerInterstitialCallback = false;   // an interstitial completion is owed
  bool interstitialFailedToLoad = false;
  bool rewardedVideoFailedToLoad = false;
  bool bannerLoaded = false;

 protected:
  void OnUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  sdk::AdNetwork& Network() const;
  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadKind(bool interstitial);  // one load at a time per kind, none while one is held
  void LoadFailed(bool interstitial, const sdk::AdError& error);
  void InterstitialClosed();
  void InterstitialFailedToShow(const sdk::AdError& error);
  engine::Routine InterstitialCompletion();
  engine::Routine RewardedCompletion(bool success);

  std::shared_ptr<sdk::LoadedAd> interstitialAd, rewardedAd;
  bool loadingInterstitial = false, loadingRewarded = false;
  std::vector<engine::Subscription> reloads;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // network answers may outlive this
};
