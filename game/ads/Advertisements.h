#pragma once
// The ad façade the game calls for interstitial, rewarded and banner ads. It picks the adapter
// of the configured network, logs every show attempt and reports whether an ad was shown.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdTypes.h"
#include "game/ads/ICustomAds.h"
#include "game/framework/IService.h"
#include "game/framework/velmora/Singleton.h"

struct Advertiser {
  ICustomAds* advertiserScript = nullptr;  // the adapter component on the façade's object
  SupportedAdvertisers advertiser = SupportedAdvertisers::None;
  std::vector<AdvertiserSettings> advertiserSettings;
};

struct AdvertiserEntry {
  SupportedAdvertisers advertiser = SupportedAdvertisers::Network1;
  std::vector<AdvertiserSettings> advertiserSettings;
};

class Advertisements : public Velmora::Singleton<Advertisements>, public Velmora::IService {
 public:
  using CompleteMethod = AdCallbacks::CompleteMethod;
  using InterstitialClosed = AdCallbacks::InterstitialClosed;

  // Inspector.
  bool enableAds = true;  // --ads off clears it when the façade is created
  bool isTestAds = false;
  bool enableDebugger = false;
  SupportedAdvertisers typeAdvertiser = SupportedAdvertisers::Network1;
  std::vector<AdvertiserEntry> advertisers{{SupportedAdvertisers::Network1, LocalAdvertiserSettings()}};

  bool initialized = false;
  std::unique_ptr<Advertiser> advertiser;  // chosen at initialisation; empty for an unknown network
  bool isBannerOnScreen = false;
  bool hideBanners = false;

  void Initialize() override;
  // True when a video shows; `completeMethod` then runs once it is over. False when none can show
  // (the callback then never runs, except with ads off, where it hears false at once).
  bool ShowRewardedVideo(CompleteMethod completeMethod, const std::string& placement);
  // `closed` runs exactly once: at once when nothing is shown, else after the ad closed.
  void ShowInterstitial(InterstitialClosed closed, const std::string& placement, bool autoDisableLoading);
  void ShowBanner(BannerPosition position, BannerType bannerType);
  void HideBanner();
  bool IsBannerOnScreen() const { return isBannerOnScreen; }
  bool IsInterstitialAvailable() const;
  bool IsRewardVideoAvailable() const;

  std::string lastPlacement;  // the placement of the last show request (the dump reads it)
  int rewardedRequests = 0;   // show requests by kind, for tests and the dump
  int interstitialRequests = 0;

 protected:
  void OnCreate() override;

 private:
  void ContinueInitialization();
  void LoadBanner(BannerPosition position, BannerType bannerType);
  void BannerDisplayedResult(bool success, BannerPosition position, BannerType bannerType);
  bool warnedNoAdapter = false;
};
