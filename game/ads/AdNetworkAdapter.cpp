/*
 * Loads, shows and reloads ads as a small state machine driven by network events, the per-frame
 * update and focus changes. Showing a full-screen ad moves the held ad out, stops the game clock
 * and marks a completion as owed; whichever close, failure or focus event finds the mark clears it
 * and starts the completion routine. Failed loads raise a flag, which OnUpdate turns into a
 * delayed retry. InitializeAds has to run first, since it sets the ad unit ids and starts the
 * first loads.
 */
#include "game/ads/AdNetworkAdapter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Streams.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/analytics/RemoteConfigManager.h"
#include "game/framework/Overlays.h"

namespace {
// The flag goes up just before a full-screen ad is shown. It comes down about a real second after
// the completion starts, or at once when the show fails. Without a manager the call does nothing.
void SetResumeFromAds(bool value) {
  if (auto* m = AppOpenAdManager::Instance()) m->ResumeFromAds = value;
}
// Runs `fn` on the adapter if it still exists when a network answer arrives.
template <class F>
auto Guard(std::shared_ptr<bool> alive, F fn) {
  // Only a weak token is kept, so a waiting callback does not prolong the flag's life. Both tests
  // matter: the lock fails once the adapter's memory is gone, and the value is already false from
  // OnDestroy on, while the object may still exist.
  return [token = std::weak_ptr<bool>(alive), fn](auto&&... args) {
    if (auto a = token.lock(); a && *a) fn(std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

sdk::AdNetwork& AdNetworkAdapter::Network() const { return engine::Engine::Current().System<sdk::AdNetwork>(); }

// The flag falls before the timers are disposed, so a callback that arrives during or after
// teardown finds it false and returns.
void AdNetworkAdapter::OnDestroy() {
  *alive = false;
  for (auto& r : reloads) r.Dispose();
  obInter.Dispose();
}

void AdNetworkAdapter::InitializeAds(const std::vector<AdvertiserSettings>& platformSettings, bool enableTestAd,
                                     bool /*enableDebugger*/) {
  // The first Android entry wins; without one the ids keep the values they had.
  for (const auto& s : platformSettings) {
    if (s.platform != SupportedPlatforms::Android) continue;
    bannerId = enableTestAd ? kTestBanner : s.idBanner;
    interstitialId = enableTestAd ? kTestInterstitial : s.idInterstitial;
    rewardedVideoId = enableTestAd ? kTestRewarded : s.idRewarded;
    break;
  }
  engine::Log::Info("Banner ID: " + bannerId + " Interstitial ID: " + interstitialId + " Rewarded ID: " + rewardedVideoId);
  // The first loads wait for the network's answer. Later ones are chained from a close, a failure,
  // a refused show or a return of focus.
  Network().Initialize(Guard(alive, [this](const std::vector<std::string>& status) {
    for (const auto& line : status) engine::Log::Info("Ad network adapter: " + line);
    initialized = true;
    LoadRewardedVideo();
    LoadInterstitial();
  }));
}

void AdNetworkAdapter::LoadInterstitial() { LoadKind(true); }

void AdNetworkAdapter::LoadRewardedVideo() { LoadKind(false); }

// Callers need not check the state first: the request is dropped while a load of that kind is in
// flight or an ad is held.
void AdNetworkAdapter::LoadKind(bool interstitial) {
  bool& loading = interstitial ? loadingInterstitial : loadingRewarded;
  if (loading || (interstitial ? interstitialAd : rewardedAd)) return;
  // Set before the request goes out: if the answer came inside Load, setting it afterwards would
  // leave it up and block this kind for good.
  loading = true;
  Network().Load(interstitial ? sdk::AdFormat::Interstitial : sdk::AdFormat::Rewarded,
                 interstitial ? interstitialId : rewardedVideoId,
                 Guard(alive, [this, interstitial](std::shared_ptr<sdk::LoadedAd> ad, const sdk::AdError* error) {
                   (interstitial ? loadingInterstitial : loadingRewarded) = false;
                   // The loading flag is already down here, or the later retry would be turned
                   // away as a load in flight. An answer without an ad must bring an error, since
                   // it is dereferenced.
                   if (!ad) return LoadFailed(interstitial, *error);
                   (interstitial ? interstitialAd : rewardedAd) = ad;
                   (interstitial ? currentRetryInterstitial : currentRetryRewardedVideo) = 0;
                   interstitial ? OnInterstitialAvailable() : OnRewardVideoAvailable();
                 }));
}

void AdNetworkAdapter::LoadFailed(bool interstitial, const sdk::AdError& error) {
  engine::Log::Info(std::string(interstitial ? "Interstitial" : "Rewarded video") + " failed to load: " + error.message +
                    " (" + error.responseInfo + ")");
  int& retry = interstitial ? currentRetryInterstitial : currentRetryRewardedVideo;
  // With a limit of 3, for instance, the first three failures raise the counter to 1, 2 and 3 and
  // each asks for a retry; the fourth in a row stops here. A successful load sets it back to 0.
  if (retry >= maxRetryCount) return;  // loading stops until the app regains focus
  ++retry;
  engine::Log::Info(std::string("Retry load ") + (interstitial ? "interstitial" : "rewarded video") + ": " +
                    std::to_string(retry));
  (interstitial ? interstitialFailedToLoad : rewardedVideoFailedToLoad) = true;
}

void AdNetworkAdapter::OnUpdate() {
  auto schedule = [this](bool& flag, void (AdNetworkAdapter::*load)()) {
    if (!flag) return;
    // Lowered before the timer is made, so one failure gives one retry. The subscription is kept
    // in `reloads` so that OnDestroy can cancel it.
    flag = false;
    // Real time: a retry must not stall while a full-screen ad holds the clock.
    reloads.push_back(engine::Streams::Timer(reloadTime, true).Subscribe(
        Guard(alive, [this, load](int64_t) { (this->*load)(); })));
  };
  schedule(interstitialFailedToLoad, &AdNetworkAdapter::LoadInterstitial);
  schedule(rewardedVideoFailedToLoad, &AdNetworkAdapter::LoadRewardedVideo);
  std::erase_if(reloads, [](const engine::Subscription& s) { return s.IsDisposed(); });
}

// A refusal runs `closed` before returning false; an accepted show returns true at once and leaves
// `closed` to InterstitialCompletion. After an ad closed at time 100 with a capping time of 30, a
// call at 129 is refused and one at 130 passes if an ad is held.
bool AdNetworkAdapter::ShowInterstitial(AdCallbacks::InterstitialClosed closed, const std::string& /*placement*/,
                                        bool autoDisableLoading) {
  // One interstitial at a time: a second call while one is about to show goes on at once.
  if (!interstitialAd || triggerInterstitialCallback || interstitialReadyTime > engine::Time::time()) {
    engine::Log::Info("Interstitial not available or not ready Capping-Time");
    LoadInterstitial();
    if (closed) closed();
    return false;
  }
  OnInterstitialClosed = std::move(closed);
  triggerInterstitialCallback = true;
  autoDisableLoadingInter = autoDisableLoading;
  if (auto* loading = Velmora::LoadingAdsCanvas::Instance()) loading->ShowLoading();
  obInter.Dispose();
  // The ad is taken only after half a real second. Until then it still counts as available, and
  // triggerInterstitialCallback is what turns a second call away.
  obInter = engine::Streams::Timer(0.5f, true).Subscribe(Guard(alive, [this](int64_t) {
    SetResumeFromAds(true);
    // The move leaves interstitialAd empty, which LoadKind needs before it will fetch the next
    // one.
    std::shared_ptr<sdk::LoadedAd> ad = std::move(interstitialAd);
    sdk::ShowEvents ev;
    ev.closed = Guard(alive, [this] { InterstitialClosed(); });
    ev.failedToShow = Guard(alive, [this](const sdk::AdError& e) { InterstitialFailedToShow(e); });
    engine::Time::SetTimeScale(0);
    Network().Show(ad, std::move(ev));
  }));
  return true;
}

void AdNetworkAdapter::InterstitialClosed() {
  engine::Time::SetTimeScale(1);
  // Capping counts from the close, not from the moment the ad was shown.
  interstitialReadyTime = engine::Time::time() + RemoteConfigManager::Published().interstitialCappingTime;
  LoadInterstitial();
  triggerInterstitialCallback = false;  // owed once: the focus coming back must not start it again
  StartRoutine(InterstitialCompletion());
}

void AdNetworkAdapter::InterstitialFailedToShow(const sdk::AdError& error) {
  engine::Log::Info("Interstitial failed to show: " + error.message);
  engine::Time::SetTimeScale(1);
  if (auto* loading = Velmora::LoadingAdsCanvas::Instance()) loading->HideLoading();
  SetResumeFromAds(false);
  OnInterstitialFailedToShow(error.message);
  // The spent ad counts as a failed load, so its replacement comes through the retry counter and
  // the timer in OnUpdate rather than at once.
  LoadFailed(true, error);
  // The caller was promised its closed callback: it goes on now rather than at some later focus.
  if (triggerInterstitialCallback) {
    triggerInterstitialCallback = false;
    StartRoutine(InterstitialCompletion());
  }
}

engine::Routine AdNetworkAdapter::InterstitialCompletion() {
  co_await engine::RealSeconds(1.f);
  SetResumeFromAds(false);
  // The member is emptied before the call, so a callback that asks for another interstitial can
  // store its own without losing it afterwards.
  if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
  if (autoDisableLoadingInter)
    if (auto* loading = Velmora::LoadingAdsCanvas::Instance()) loading->HideLoading();
}

bool AdNetworkAdapter::ShowRewardVideo(AdCallbacks::CompleteMethod completeMethod, const std::string& /*placement*/) {
  if (!rewardedAd) {
    ShowMessage();
    LoadRewardedVideo();
    return false;
  }
  OnRewardVideoCompleteMethod = std::move(completeMethod);
  // Set here, cleared by the reward event and inverted when the completion starts. A video closed
  // early leaves it true, so the caller hears false.
  triggerCompleteMethod = true;
  triggerRewardedVideoCallback = true;
  SetResumeFromAds(true);
  engine::Time::SetTimeScale(0);
  std::shared_ptr<sdk::LoadedAd> ad = std::move(rewardedAd);
  sdk::ShowEvents ev;
  ev.reward = Guard(alive, [this](const std::string& type, double amount) {
    engine::Log::Info("Reward earned: " + type + " x" + std::to_string(static_cast<int>(amount)));
    engine::Time::SetTimeScale(1);
    triggerCompleteMethod = false;
  });
  ev.closed = Guard(alive, [this] {
    engine::Time::SetTimeScale(1);
    LoadRewardedVideo();
    // The window took the focus back while the ad was up: no regain follows, so act on it now.
    if (engine::Engine::Current().Focused()) OnApplicationFocus(true);
  });
  ev.failedToShow = Guard(alive, [this](const sdk::AdError& e) {
    engine::Log::Info("Rewarded video failed to show: " + e.message);
    engine::Time::SetTimeScale(1);
    SetResumeFromAds(false);
    OnRewardVideoFailedToShow(e.message);
    LoadRewardedVideo();  // the failed ad is spent; without this no video would load again
    // Nothing took the focus, so no regain will deliver the outcome: the caller hears it now.
    if (triggerRewardedVideoCallback) {
      triggerRewardedVideoCallback = false;
      StartRoutine(RewardedCompletion(false));
    }
  });
  Network().Show(ad, std::move(ev));
  return true;
}

void AdNetworkAdapter::OnApplicationFocus(bool focused) {
  if (!focused) return;
  // The window's own focus coming back while an ad is still up is not the ad's end.
  if (Network().IsShowing()) return;
  // Below the limit the retries carry on by themselves; only a used-up counter needs a fresh
  // start.
  if (currentRetryInterstitial == maxRetryCount) {
    currentRetryInterstitial = 0;
    LoadInterstitial();
  }
  if (currentRetryRewardedVideo == maxRetryCount) {
    currentRetryRewardedVideo = 0;
    LoadRewardedVideo();
  }
  if (triggerRewardedVideoCallback) {
    // Cleared before the routine starts, so another focus event cannot deliver the same outcome
    // twice.
    triggerRewardedVideoCallback = false;
    StartRoutine(RewardedCompletion(!triggerCompleteMethod));
  }
  if (triggerInterstitialCallback) {
    triggerInterstitialCallback = false;
    StartRoutine(InterstitialCompletion());
  }
}

// The caller hears the result on the next frame, while the app-open flag stays up for a further
// real second.
engine::Routine AdNetworkAdapter::RewardedCompletion(bool success) {
  co_await engine::NextFrame();
  if (auto done = std::exchange(OnRewardVideoCompleteMethod, nullptr)) done(success);
  OnRewardVideoCompleted(success);
  co_await engine::RealSeconds(1.f);
  SetResumeFromAds(false);
}

void AdNetworkAdapter::ShowBanner(BannerPosition position, BannerType type, AdCallbacks::DisplayResult displayResult) {
  // The callback is read from the member when the answer arrives, so a newer call replaces it even
  // for a request still under way.
  DisplayResult = std::move(displayResult);
  // The same banner already up is shown again, not asked for anew.
  if (bannerLoaded && position == bannerPosition && type == bannerType && Network().BannerVisible()) {
    if (DisplayResult) DisplayResult(true, position, type);
    return;
  }
  bannerPosition = position;
  bannerType = type;
  const sdk::BannerSlot slot = position == BannerPosition::TOP ? sdk::BannerSlot::Top : sdk::BannerSlot::Bottom;
  // The kind of banner is its size on the network.
  const sdk::BannerSize size = type == BannerType::Banner        ? sdk::BannerSize::Standard
                               : type == BannerType::SmartBanner ? sdk::BannerSize::Smart
                                                                 : sdk::BannerSize::Adaptive;
  Network().ShowBanner(bannerId, slot, size, Guard(alive, [this, position, type](bool ok, const sdk::AdError* error) {
    if (!ok && error) engine::Log::Info("Banner failed to load: " + error->message + " (" + error->responseInfo + ")");
    bannerLoaded = ok;
    if (DisplayResult) DisplayResult(ok, position, type);
  }));
}

void AdNetworkAdapter::HideBanner() {
  Network().HideBanner();
  // Makes the next ShowBanner ask the network again instead of taking its shortcut.
  bannerLoaded = false;
}
