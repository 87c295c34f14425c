#pragma once
// The app-open adapter for the local ad network: loads through three ad-unit tiers, keeps a loaded
// ad for four hours, and announces its close on the router.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ads/ICustomAds.h"
#include "sdk/AdNetwork.h"

class BaseAppOpenAds : public engine::Behaviour, public ICustomAppOpenAds {
 public:
  std::string appId, ID_TIER_1, ID_TIER_2, ID_TIER_3;
  std::string ID_TEST = "local-test-app-open";
  bool isShowingAd = false;
  int tierIndex = 1;  // 1..3, the tier the next load asks
  bool enableTestAd = false;
  bool initialized = false;
  std::function<void()> appOpenAdClosed, appOpenAdLoaded;
};

class AppOpenAdNetworkAdapter : public BaseAppOpenAds {
 public:
  static constexpr std::chrono::hours kValidFor{4};

  void InitializeAds(const AppOpenAdvertiserSettings& settings, bool enableTestAd) override;
  bool IsAppOpenAdAvailable() const override;
  void LoadAppOpenAd(std::function<void()> actionLoadDone) override;
  bool ShowAppOpenAd(std::function<void()> closed) override;
  std::string AdapterName() const override;

  std::shared_ptr<sdk::LoadedAd> ad;
  std::chrono::system_clock::time_point loadTime;  // UTC
  // The clock ads age by; tests move it.
  std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };

 protected:
  void OnDestroy() override { *alive = false; }

 private:
  sdk::AdNetwork& Network() const;
  bool loading = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
