/*
 * Stands between the game and one ad adapter, which Initialize adds to the same scene object.
 * Until then, or with an unknown network type, `advertiser` is empty and each kind of show has its
 * own answer: interstitials go on at once, rewarded videos raise a notice and banners log an
 * error. With enableAds off, show requests end before the adapter is reached. A failed banner
 * loops back through LoadBanner until one succeeds or HideBanner stops it.
 */
#include "game/ads/Advertisements.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdNetworkAdapter.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/framework/Overlays.h"
#include "sdk/AdNetwork.h"

void Advertisements::OnCreate() {
  Velmora::Singleton<Advertisements>::OnCreate();
  if (AdsSwitchedOff()) enableAds = false;
}

void Advertisements::Initialize() {
  engine::Log::Info("Initialize Advertisements");
  // A repeated call returns here, since a second pass would add another adapter to the object.
  if (!enableAds || initialized) return;
  initialized = true;
  // Set up on the step after the call, as the networks expect.
  StartRoutine([](Advertisements* self) -> engine::Routine {
    // `self` comes as a parameter because parameters are copied into the coroutine's frame. A
    // capture would live in the lambda, a temporary that is gone once this statement ends.
    self->ContinueInitialization();
    co_await engine::NextFrame();
  }(this));
}

void Advertisements::ContinueInitialization() {
  if (typeAdvertiser == SupportedAdvertisers::Network1) {
    auto* adapter = GetSceneObject().AddComponent<AdNetworkAdapter>();
    advertiser = std::make_unique<Advertiser>();
    advertiser->advertiserScript = adapter;
    advertiser->advertiser = SupportedAdvertisers::Network1;
    // The first matching entry is used; without one the settings stay empty and the adapter is
    // given no unit ids.
    for (const auto& entry : advertisers)
      if (entry.advertiser == SupportedAdvertisers::Network1) {
        advertiser->advertiserSettings = entry.advertiserSettings;
        break;
      }
  } else {
    engine::Log::Warning("Velmora - Failed to Set up Mobile Ads - UnKnow type Advertiser");
  }
  if (advertiser) advertiser->advertiserScript->InitializeAds(advertiser->advertiserSettings, isTestAds, enableDebugger);
}

void Advertisements::ShowInterstitial(InterstitialClosed closed, const std::string& placement, bool autoDisableLoading) {
  ++interstitialRequests;
  lastPlacement = placement;
  if (!enableAds) {
    if (closed) closed();
    return;
  }
  if (!advertiser) {
    // Without a network the caller would wait for ever: it goes on at once instead.
    if (!warnedNoAdapter) engine::Log::Warning("Advertisements: no ad network is set up yet; interstitials are skipped");
    warnedNoAdapter = true;
    if (closed) closed();
    return;
  }
  ICustomAds* a = advertiser->advertiserScript;
  engine::Log::Info("Interstitial loaded from " + a->AdapterName());
  // The adapter runs `closed` itself when it refuses, so calling it here on false would run it
  // twice.
  const bool shown = a->ShowInterstitial(std::move(closed), placement, autoDisableLoading);
  AnalyticsManager::LogEventShowInterstitial(shown, placement);
  if (shown) AnalyticsManager::LogEventImpdauInterPassed();
}

bool Advertisements::ShowRewardedVideo(CompleteMethod completeMethod, const std::string& placement) {
  ++rewardedRequests;
  lastPlacement = placement;
  if (!enableAds) {
    if (completeMethod) completeMethod(false);
    return false;
  }
  if (!advertiser) {
    if (auto* notice = Velmora::AdsNotAvailable::Instance()) notice->Show();
    return false;
  }
  ICustomAds* a = advertiser->advertiserScript;
  engine::Log::Info("Rewarded video loaded from " + a->AdapterName());
  const bool shown = a->ShowRewardVideo(std::move(completeMethod), placement);
  AnalyticsManager::LogEventShowReward(shown, placement);
  if (!shown) return false;
  AnalyticsManager::LogEventImpdauRewardPassed();
  return true;
}

void Advertisements::ShowBanner(BannerPosition position, BannerType bannerType) {
  if (!enableAds) return;
  // Lifts an earlier HideBanner; otherwise the first failed load would end the attempts.
  hideBanners = false;
  LoadBanner(position, bannerType);
}

void Advertisements::LoadBanner(BannerPosition position, BannerType bannerType) {
  if (!advertiser) {
    isBannerOnScreen = false;
    engine::Log::Error("No Banners Available");
    return;
  }
  engine::Log::Info("Banner loaded from " + advertiser->advertiserScript->AdapterName());
  // The answer may come after this object is gone; the reference then yields null and the answer
  // is dropped.
  engine::Ref<Advertisements> self(this);
  advertiser->advertiserScript->ShowBanner(position, bannerType, [self](bool ok, BannerPosition p, BannerType t) {
    if (auto* me = self.Get()) me->BannerDisplayedResult(ok, p, t);
  });
}

void Advertisements::BannerDisplayedResult(bool success, BannerPosition position, BannerType bannerType) {
  if (success) {
    isBannerOnScreen = true;
    engine::Log::Info("Banner is on screen");
    return;
  }
  engine::Log::Info("Banner failed to load -> trying another advertiser");
  if (hideBanners) {
    engine::Log::Info("Stop Loading Banners");
    return;
  }
  // The same adapter is asked again, with the same position and type.
  LoadBanner(position, bannerType);
}

void Advertisements::HideBanner() {
  engine::Log::Info("Hide Banners");
  // Raised before the adapter is told, so a load that fails from now on is not repeated.
  hideBanners = true;
  if (advertiser) advertiser->advertiserScript->HideBanner();
  isBannerOnScreen = false;
}

// True means only that an ad is held. ShowInterstitial can still be refused during the capping
// time or while another one is about to show.
bool Advertisements::IsInterstitialAvailable() const {
  return advertiser && advertiser->advertiserScript->IsInterstitialAvailable();
}

bool Advertisements::IsRewardVideoAvailable() const {
  return advertiser && advertiser->advertiserScript->IsRewardVideoAvailable();
}
