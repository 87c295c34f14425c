/*
 * Declares two adapter interfaces, one for rewarded, interstitial and banner ads and one for
 * app-open ads, so that callers can work without knowing the network behind them.
 */
#pragma once
// An adapter of the ad façade for one ad network.
#include <string>
#include <vector>

#include "game/ads/AdTypes.h"

class ICustomAds {
 public:
  virtual ~ICustomAds() = default;
  // Receives the settings of all platforms, while the app-open version below gets one entry
  // already chosen by its manager.
  virtual void InitializeAds(const std::vector<AdvertiserSettings>& platformSettings, bool enableTestAd,
                             bool enableDebugger) = 0;
  virtual bool IsRewardVideoAvailable() const = 0;
  virtual bool ShowRewardVideo(AdCallbacks::CompleteMethod completeMethod, const std::string& placement) = 0;
  virtual bool IsInterstitialAvailable() const = 0;
  virtual bool ShowInterstitial(AdCallbacks::InterstitialClosed closed, const std::string& placement,
                                bool autoDisableLoading) = 0;
  virtual bool IsBannerAvailable() const = 0;
  virtual void ShowBanner(BannerPosition position, BannerType bannerType, AdCallbacks::DisplayResult displayResult) = 0;
  virtual void HideBanner() = 0;
  virtual std::string AdapterName() const = 0;
};

// An adapter of the app-open manager for one ad network.
class ICustomAppOpenAds {
 public:
  virtual ~ICustomAppOpenAds() = default;
  virtual void InitializeAds(const AppOpenAdvertiserSettings& settings, bool enableTestAd) = 0;
  virtual bool IsAppOpenAdAvailable() const = 0;
  // The callback may be empty, since callers pass null when they only want an ad in store; test it
  // before calling.
  virtual void LoadAppOpenAd(std::function<void()> actionLoadDone) = 0;
  // False means no ad was handed over, and the loading-time poll then tries again later. The close
  // callback may be empty here too.
  virtual bool ShowAppOpenAd(std::function<void()> appOpenAdClosed) = 0;
  virtual std::string AdapterName() const = 0;
};
