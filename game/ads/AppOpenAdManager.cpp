/*
 * Decides when an app-open ad may appear and leaves loading and showing to one network adapter.
 * Initialize has to run first, because it creates the adapter component and the advertiser record;
 * until then a show request returns false unless ads are disabled. The loading-time poll, the
 * return from the background and the load callback all end in ShowAppOpenAd.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ads/AppOpenAdNetworkAdapter.h"
#include "sdk/AdNetwork.h"

void AppOpenAdManager::OnCreate() {
  Velmora::Singleton<AppOpenAdManager>::OnCreate();
  if (AdsSwitchedOff()) enableAds = false;
}

void AppOpenAdManager::Initialize() {
  engine::Log::Info("Initialize AppOpenAdManager");
  if (!enableAds || initialized) return;
  // The first Android entry wins; without one the advertiser keeps its default settings.
  const AppOpenAdvertiserSettings* settings = nullptr;
  for (const auto& s : appOpenAdvertiserSettings)
    if (s.platform == SupportedPlatforms::Android) {
      settings = &s;
      break;
    }
  // Network2 gets neither an adapter nor a warning, so advertiser can be null even when
  // initialized is true, and later calls test both.
  if (typeAdvertiser == SupportedAdvertisers::Network1) {
    auto* adapter = GetSceneObject().AddComponent<AppOpenAdNetworkAdapter>();
    advertiser = std::make_unique<AppOpenAdvertiser>();
    advertiser->advertiserScript = adapter;
    if (settings) advertiser->appOpenAdvertiserSettings = *settings;
  } else if (typeAdvertiser != SupportedAdvertisers::Network2) {
    engine::Log::Warning("Velmora - Failed to Set up AOA Ads - UnKnow type Advertiser");
  }
  if (advertiser) advertiser->advertiserScript->InitializeAds(advertiser->appOpenAdvertiserSettings, isTestAds);
  initialized = true;
  canRepeatLoad = true;
}

bool AppOpenAdManager::ShowAppOpenAd(std::function<void()> appOpenAdClosed) {
  // With ads disabled the callback runs at once and the result is true, so the caller carries on
  // and the loading-time poll stops.
  if (!enableAds) {
    if (appOpenAdClosed) appOpenAdClosed();
    return true;
  }
  if (!initialized || !advertiser) return false;
  engine::Log::Info("AOA loaded from " + advertiser->advertiserScript->AdapterName());
  if (!advertiser->advertiserScript->ShowAppOpenAd(std::move(appOpenAdClosed))) return false;
  canRepeatLoad = false;
  return true;
}

void AppOpenAdManager::ShowAOAIfLoadedInLoadingTime() {
  if (didShowAoALoadingTime) return;
  const double now = engine::Time::time();
  // The starting value of -1 lets the first try through. After a try at 3.0 s, a call at 3.1 s
  // returns and one at 3.25 s tries again.
  if (lastCheck >= 0 && now - lastCheck < 0.2) return;
  lastCheck = now;
  didShowAoALoadingTime = ShowAppOpenAd(nullptr);
}

void AppOpenAdManager::LoadAOAIfNotAvailable() {
  engine::Log::Info("Call LoadAOAIfNotAvailable");
  if (!enableAds || !initialized || !advertiser) return;
  // The load may finish after this manager is gone, so the callback goes through a Ref and tests
  // it.
  engine::Ref<AppOpenAdManager> self(this);
  advertiser->advertiserScript->LoadAppOpenAd([self] {
    if (auto* me = self.Get()) me->ShowAppOpenAd(nullptr);
  });
}

bool AppOpenAdManager::IsAppOpenAdAvailable() const {
  return advertiser && advertiser->advertiserScript->IsAppOpenAdAvailable();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (paused) return;
  if (!ResumeFromAds && enableAds) ShowAppOpenAd(nullptr);
}
