/*
 * Holds at most one loaded app-open ad, hands it to the network when asked, and requests a
 * replacement once it is closed, stale or failed. A failed load moves on to the next tier and a
 * successful one returns to tier 1. Network callbacks can arrive after the component is destroyed,
 * so they test the shared alive flag before doing anything else.
 */
#include "game/ads/AppOpenAdNetworkAdapter.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/TypeName.h"

sdk::AdNetwork& AppOpenAdNetworkAdapter::Network() const { return engine::Engine::Current().System<sdk::AdNetwork>(); }

std::string AppOpenAdNetworkAdapter::AdapterName() const { return Velmora::QualifiedTypeName(typeid(*this)); }

void AppOpenAdNetworkAdapter::InitializeAds(const AppOpenAdvertiserSettings& settings, bool test) {
  enableTestAd = test;
  appId = settings.appId;
  ID_TIER_1 = settings.ID_TIER_1;
  ID_TIER_2 = settings.ID_TIER_2;
  ID_TIER_3 = settings.ID_TIER_3;
  // The weak token covers both endings: OnDestroy sets the flag to false, and freeing the
  // component makes the lock fail.
  std::weak_ptr<bool> token = alive;
  Network().Initialize([this, token](const std::vector<std::string>&) {
    if (auto a = token.lock(); !a || !*a) return;
    engine::Log::Info("App open ads initialised");
    LoadAppOpenAd([this] { ShowAppOpenAd(nullptr); });
  });
}

// An ad loaded at 10:00 is available at 13:59 and stale at exactly 14:00.
bool AppOpenAdNetworkAdapter::IsAppOpenAdAvailable() const { return ad && now() - loadTime < kValidFor; }

void AppOpenAdNetworkAdapter::LoadAppOpenAd(std::function<void()> actionLoadDone) {
  if (loading) return;  // one request at a time; the tiers follow each other
  // The test id overrides the tiers, and any index other than 2 or 3 means tier 1. The callback
  // below captures its own copy of the id, so it does not depend on this reference.
  const std::string& id = enableTestAd ? ID_TEST : tierIndex == 3 ? ID_TIER_3 : tierIndex == 2 ? ID_TIER_2 : ID_TIER_1;
  engine::Log::Info(fmt::format("Start request Open App Ads: Test {}- Tier{}- ID:{}", enableTestAd, tierIndex, id));
  // Set before the request, so that a callback arriving during Load can still clear it.
  loading = true;
  std::weak_ptr<bool> token = alive;
  Network().Load(sdk::AdFormat::AppOpen, id,
                 [this, token, id, actionLoadDone](std::shared_ptr<sdk::LoadedAd> loaded, const sdk::AdError* error) {
                   if (auto a = token.lock(); !a || !*a) return;
                   // Cleared before the retry below, which would otherwise return at the loading
                   // test.
                   loading = false;
                   if (!loaded) {
                     engine::Log::Info(fmt::format("Failed to load AOA tier {} - id: {}. Reason: {}", tierIndex, id,
                                                   error->message));
                     // When tier 1 fails, 2 and then 3 are asked; a failure there makes the index
                     // 4, which resets it to 1 and ends the chain until the next load call.
                     if (++tierIndex < 4) {
                       LoadAppOpenAd(nullptr);
                     } else {
                       tierIndex = 1;
                     }
                     return;
                   }
                   engine::Log::Info("LoadAppOpenAd App open ad is loaded");
                   // The ad and its load time are stored before actionLoadDone runs, because that
                   // callback may show the ad and the availability test reads both.
                   ad = loaded;
                   initialized = true;
                   tierIndex = 1;
                   loadTime = now();
                   if (actionLoadDone) actionLoadDone();
                 });
}

bool AppOpenAdNetworkAdapter::ShowAppOpenAd(std::function<void()> closed) {
  if (!IsAppOpenAdAvailable()) {
    ad.reset();  // a stale ad is dropped for a fresh one
    LoadAppOpenAd(nullptr);
    return false;
  }
  // Refused before the stored close callback is touched, so the ad on screen keeps its own.
  if (isShowingAd) return false;
  appOpenAdClosed = std::move(closed);
  std::weak_ptr<bool> token = alive;
  auto live = [token] {
    auto a = token.lock();
    return a && *a;
  };
  sdk::ShowEvents ev;
  ev.presented = [this, live] {
    if (!live()) return;
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
  };
  ev.impression = [live] {
    if (!live()) return;
    engine::Log::Info("Recorded ad impression");
    // Sent when an impression is recorded, not on a tap, despite the method's name.
    AnalyticsManager::LogEventClickAOAAds();
  };
  ev.paid = [live](const std::string& currency, int64_t value) {
    if (live()) engine::Log::Info(fmt::format("Received paid event. (currency: {}, value: {}", currency, value));
  };
  ev.closed = [this, live] {
    if (!live()) return;
    engine::Log::Info("Closed app open ad");
    // The state is cleared first, so message receivers and the close callback no longer find an ad
    // showing. The exchange empties the member before the call, so each callback runs once.
    ad.reset();
    isShowingAd = false;
    Velmora::GameMessages::AppOpenAdMessage msg;
    msg.AppOpenAdState = Velmora::AppOpenAdState::CLOSED;
    Velmora::GameUtils::RaiseMessage(msg);
    if (auto c = std::exchange(appOpenAdClosed, nullptr)) c();
    LoadAppOpenAd(nullptr);
  };
  ev.failedToShow = [this, live](const sdk::AdError& error) {
    if (!live()) return;
    engine::Log::Info(fmt::format("Failed to present the ad (reason: {})", error.message));
    // An ad that failed to show is not tried again; a new one is requested.
    ad.reset();
    LoadAppOpenAd(nullptr);
  };
  // Returning true means only that the ad was handed to the network; failedToShow can still
  // follow.
  Network().Show(ad, std::move(ev));
  engine::Log::Info("=== Show AOA ===");
  return true;
}
