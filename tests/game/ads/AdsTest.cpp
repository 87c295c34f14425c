/*
 * Drives the ad façade and the app-open manager against the local ad network, checking what the
 * player sees, when time stops and when callers are called back. A test picks the network's
 * behaviour through AdSettings, boots a game, asks for an ad, then steps frames with Run and
 * closes the ad by hand. Callbacks write to locals that are compared between steps, so the exact
 * run lengths are part of each check. Retry behaviour is read from captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/UIQuery.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "tests/game/SdkGameFixture.h"

namespace {

float TimeScale() { return engine::Time::timeScale(); }

// A booted game with the façade initialised and its first ads loaded.
struct AdsReady : SdkGame {
  // The settings reach the network before Boot. With NoFill the one-second run leaves nothing
  // loaded, and tests use that to start without ads.
  explicit AdsReady(sdk::AdSettings s = {}) : SdkGame(s) {
    Boot();
    Advertisements::Instance()->Initialize();
    Run(1);
  }
  sdk::AdNetwork& Net() { return e.System<sdk::AdNetwork>(); }
  // The network may refuse a close for a while, so this asks again every two frames. The loop has
  // no limit of its own and ends only when CloseShowing returns true.
  void CloseWhenAllowed() {
    while (!Net().CloseShowing()) Run(0.1);
  }
};

TEST(Ads, WithAdsOffEveryCallerHearsAtOnce) {
  sdk::AdSettings off;
  off.mode = sdk::AdMode::Off;
  SdkGame g(off);
  g.Boot();
  auto* ads = Advertisements::Instance();
  ads->Initialize();
  // The optional tells a callback that never ran from one that ran with false.
  std::optional<bool> rewarded;
  EXPECT_FALSE(ads->ShowRewardedVideo([&](bool ok) { rewarded = ok; }, "BuyUnit"));
  EXPECT_EQ(rewarded, false);
  int closed = 0;
  // No frame is stepped between request and check, so the callback must run inside the call
  // itself.
  ads->ShowInterstitial([&] { ++closed; }, "EndLevel", false);
  EXPECT_EQ(closed, 1);
  auto* aoa = AppOpenAdManager::Instance();
  EXPECT_TRUE(aoa->ShowAppOpenAd([&] { ++closed; }));
  EXPECT_EQ(closed, 2);
}

TEST(Ads, ARewardedVideoPausesTheGameAndReportsSuccessOnlyAfterItsEnd) {
  AdsReady g;
  auto* ads = Advertisements::Instance();
  ASSERT_TRUE(ads->IsRewardVideoAvailable());
  // A list rather than a flag, so a result reported twice would fail the comparison as well.
  std::vector<bool> heard;
  ASSERT_TRUE(ads->ShowRewardedVideo([&](bool ok) { heard.push_back(ok); }, "ClaimMultiply"));
  // Time scale 0 freezes game time only. Run still steps frames, which is how the ad goes on while
  // the game is paused.
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(AppOpenAdManager::Instance()->ResumeFromAds);
  // The window losing and regaining focus mid-ad is not the ad's end.
  g.e.SetFocus(false);
  g.e.SetFocus(true);
  g.Run(1);
  EXPECT_TRUE(heard.empty());
  g.CloseWhenAllowed();
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(heard.empty());  // delivered on the next frame
  // Exactly one frame. Closing restores the time scale at once, but the result reaches the caller
  // a frame later.
  g.Run(0.05);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(AppOpenAdManager::Instance()->ResumeFromAds);
  // ResumeFromAds outlasts the close, so the return to the game is not taken for a return from the
  // background. It is clear again 21 frames later.
  g.Run(1.05);
  EXPECT_FALSE(AppOpenAdManager::Instance()->ResumeFromAds);
  // Returning from the ad showed no app-open ad on top.
  EXPECT_FALSE(g.Net().IsShowing());
}

TEST(Ads, TheNetworkDroppingMidAdLetsTheAdFinishAndLoadsRetryLater) {
  AdsReady g;
  std::vector<bool> heard;
  ASSERT_TRUE(Advertisements::Instance()->ShowRewardedVideo([&](bool ok) { heard.push_back(ok); }, "BuyUnit"));
  // The connection goes after the show has started, so the video still earns its reward. Only the
  // load that follows it is affected.
  engine::Connectivity::SetOverride(false);
  g.CloseWhenAllowed();
  g.Run(0.1);
  EXPECT_EQ(heard, std::vector<bool>{true});
  g.Run(1);  // the next load failed offline
  EXPECT_FALSE(Advertisements::Instance()->IsRewardVideoAvailable());
  engine::Connectivity::SetOverride(true);
  g.Run(5.5);  // retried after the reload time
  EXPECT_TRUE(Advertisements::Instance()->IsRewardVideoAvailable());
}

TEST(Ads, NoRewardedVideoShowsTheNoticeAndNeverCallsBack) {
  sdk::AdSettings nofill;
  nofill.mode = sdk::AdMode::NoFill;
  AdsReady g(nofill);
  bool heard = false;
  // Unlike Off mode, where the callback hears false, here the return value and the notice are the
  // only answer. A caller must not wait for its callback after a false return.
  EXPECT_FALSE(Advertisements::Instance()->ShowRewardedVideo([&](bool) { heard = true; }, "BuyUnit"));
  EXPECT_TRUE(Velmora::AdsNotAvailable::Instance()->IsShown());
  g.Run(3);
  EXPECT_FALSE(heard);
  EXPECT_FALSE(Velmora::AdsNotAvailable::Instance()->IsShown());
}

TEST(Ads, InterstitialsWithinTheCappingTimeCloseAtOnce) {
  AdsReady g;
  // Written straight into the published values, so no fetch is needed to set the cap.
  RemoteConfigManager::Published().interstitialCappingTime = 30;
  auto* ads = Advertisements::Instance();
  int closed = 0;
  ads->ShowInterstitial([&] { ++closed; }, "EndLevel", true);
  EXPECT_TRUE(Velmora::LoadingAdsCanvas::Instance()->IsShown());
  // The loading canvas covers the wait before the ad. Eleven frames are enough for the ad to have
  // replaced it.
  g.Run(0.55);
  ASSERT_TRUE(g.Net().IsShowing());
  EXPECT_EQ(TimeScale(), 0);
  g.CloseWhenAllowed();
  g.Run(0.9);
  EXPECT_EQ(closed, 0);  // one second after the close
  g.Run(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Velmora::LoadingAdsCanvas::Instance()->IsShown());
  // Only 1.1 s after the close, so the cap of 30 s applies: the callback runs inside the call and
  // no ad appears.
  ads->ShowInterstitial([&] { ++closed; }, "EndLevel", true);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(g.Net().IsShowing());
  g.Run(29);
  // 1.1 s plus 29 s makes 30.1 s since the ad closed, just past the cap. Only 29 s have passed
  // since the capped request, so this also shows that a capped request does not restart the wait.
  ads->ShowInterstitial([&] { ++closed; }, "EndLevel", true);
  g.Run(0.55);
  EXPECT_TRUE(g.Net().IsShowing());
  // Still 2, because this request got a real ad and its caller has to wait for the close.
  EXPECT_EQ(closed, 2);
}

TEST(Ads, ASecondInterstitialAskedWhileOneIsAboutToShowGoesOnAtOnce) {
  AdsReady g;
  int first = 0, second = 0;
  Advertisements::Instance()->ShowInterstitial([&] { ++first; }, "EndLevel", true);
  Advertisements::Instance()->ShowInterstitial([&] { ++second; }, "BackToHome", true);
  // The second caller is released inside its own call, while the first keeps its place and hears
  // only after its ad has closed.
  EXPECT_EQ(second, 1);
  g.Run(0.55);
  g.CloseWhenAllowed();
  g.Run(1.1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(Ads, AFailedRewardedShowReportsFailureAndLoadsTheNextVideo) {
  sdk::AdSettings failing;
  // Loads still succeed at this setting and every show fails, which separates a failed show from
  // having no ad at all.
  failing.showFailRate = 1;
  AdsReady g(failing);
  std::vector<bool> heard;
  // True means only that a show was started. The failure arrives later through the callback.
  EXPECT_TRUE(Advertisements::Instance()->ShowRewardedVideo([&](bool ok) { heard.push_back(ok); }, "BuyUnit"));
  // A show that fails must not leave the game frozen.
  EXPECT_EQ(TimeScale(), 1);
  g.Run(1);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(Advertisements::Instance()->IsRewardVideoAvailable());
}

TEST(Ads, AFailedInterstitialShowStillLetsTheCallerGoOn) {
  sdk::AdSettings failing;
  failing.showFailRate = 1;
  AdsReady g(failing);
  int closed = 0;
  Advertisements::Instance()->ShowInterstitial([&] { ++closed; }, "EndLevel", false);
  g.Run(0.55);
  EXPECT_FALSE(g.Net().IsShowing());
  EXPECT_EQ(TimeScale(), 1);
  // The canvas must go away on the failure path too, or it would stay over the game with no ad to
  // close.
  EXPECT_FALSE(Velmora::LoadingAdsCanvas::Instance()->IsShown());
  g.Run(1.1);
  EXPECT_EQ(closed, 1);
}

TEST(Ads, AppOpenAdsShowOnReturnFromTheBackgroundButNotFromAnAd) {
  SdkGame g;
  g.Boot();
  auto* aoa = AppOpenAdManager::Instance();
  aoa->Initialize();
  g.Run(1);  // loaded and shown at once, as at launch
  auto& net = g.e.System<sdk::AdNetwork>();
  ASSERT_TRUE(net.IsShowing());
  int closedMessages = 0;
  Velmora::GameUtils::AddHandler<Velmora::GameMessages::AppOpenAdMessage>(
      Velmora::MessageRouter::Handler<Velmora::GameMessages::AppOpenAdMessage>(
          [&](const Velmora::GameMessages::AppOpenAdMessage& m) {
            // Adds 1 for CLOSED and 0 for any other state, so other messages leave the count
            // alone.
            closedMessages += m.AppOpenAdState == Velmora::AppOpenAdState::CLOSED;
          }));
  while (!net.CloseShowing()) g.Run(0.1);
  EXPECT_EQ(closedMessages, 1);
  g.Run(1);  // the next one loads
  // Set by hand to imitate coming back from another ad. The same pause and resume is repeated
  // below with the flag off, so the flag alone makes the difference.
  aoa->ResumeFromAds = true;
  g.e.SetPaused(true);
  g.e.SetPaused(false);
  EXPECT_FALSE(net.IsShowing());
  aoa->ResumeFromAds = false;
  g.e.SetPaused(true);
  EXPECT_FALSE(net.IsShowing());  // going to the background shows nothing
  g.e.SetPaused(false);
  EXPECT_TRUE(net.IsShowing());
}

TEST(Ads, AnAppOpenAdOlderThanFourHoursIsNotShown) {
  SdkGame g;
  g.Boot();
  auto* aoa = AppOpenAdManager::Instance();
  aoa->enableAds = true;
  aoa->Initialize();
  auto* adapter = g.e.FindFirst<AppOpenAdNetworkAdapter>();
  ASSERT_TRUE(adapter);
  std::chrono::minutes shift{0};
  // The adapter's clock is the real one plus shift, captured by reference. Changing shift later
  // ages a loaded ad without any waiting.
  adapter->now = [&] { return std::chrono::system_clock::now() + shift; };
  aoa->didShowAoALoadingTime = true;
  g.Run(0.2);  // initialised, loading; close the launch ad as soon as it shows
  auto& net = g.e.System<sdk::AdNetwork>();
  g.Run(0.6);
  while (net.IsShowing() && !net.CloseShowing()) g.Run(0.1);
  g.Run(1);
  ASSERT_TRUE(aoa->IsAppOpenAdAvailable());
  // 241 minutes, one past the limit. The ad is the same one that was available on the line before.
  shift = std::chrono::hours(4) + std::chrono::minutes(1);
  EXPECT_FALSE(aoa->IsAppOpenAdAvailable());
  EXPECT_FALSE(aoa->ShowAppOpenAd(nullptr));
  EXPECT_FALSE(net.IsShowing());
  // The shift is still in force, so the new ad counts as fresh only because its age is measured on
  // the same shifted clock.
  g.Run(1);  // a fresh one
  EXPECT_TRUE(aoa->IsAppOpenAdAvailable());
}

TEST(Ads, BannersRetryUntilHidden) {
  sdk::AdSettings nofill;
  nofill.mode = sdk::AdMode::NoFill;
  AdsReady g(nofill);
  engine::LogCapture log;
  auto* ads = Advertisements::Instance();
  ads->ShowBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
  g.Run(1.6);
  EXPECT_GE(log.Count("Banner failed to load -> trying another advertiser"), 2u);
  ads->HideBanner();
  // The count is taken after hiding. Two more seconds, longer than the 1.6 s that gave at least
  // two failures above, must add nothing.
  const size_t tries = log.Count("Banner loaded from");
  g.Run(2);
  EXPECT_EQ(log.Count("Banner loaded from"), tries);
  EXPECT_FALSE(ads->IsBannerOnScreen());
}

}  // namespace

namespace {

// The banner kind the game asks for is the size the network shows.
TEST(Ads, EachBannerKindReachesTheNetworkAsItsSize) {
  AdsReady g;
  auto* ads = Advertisements::Instance();
  const std::pair<BannerType, sdk::BannerSize> cases[] = {{BannerType::Banner, sdk::BannerSize::Standard},
                                                          {BannerType::SmartBanner, sdk::BannerSize::Smart},
                                                          {BannerType::Adaptive, sdk::BannerSize::Adaptive}};
  // Each kind is hidden before the next is asked for, so the size read belongs to the new request
  // and not to a banner still up.
  for (auto [type, size] : cases) {
    ads->ShowBanner(BannerPosition::BOTTOM, type);
    g.Run(1.6);
    ASSERT_TRUE(ads->IsBannerOnScreen()) << int(type);
    EXPECT_EQ(g.Net().ShownBannerSize(), size) << int(type);
    // The same kind asked for again while it is up answers at once, with no new load.
    engine::LogCapture log;
    ads->ShowBanner(BannerPosition::BOTTOM, type);
    EXPECT_EQ(log.Count("Banner is on screen"), 1u) << int(type);
    ads->HideBanner();
    g.Run(0.1);
  }
}

}  // namespace

namespace {

// An app-open load that finds no fill tries its three ad units in order, once each, and then
// waits for the next occasion instead of going round again.
TEST(Ads, AnAppOpenLoadFallsThroughItsThreeUnitsOnce) {
  sdk::AdSettings nofill;
  nofill.mode = sdk::AdMode::NoFill;
  SdkGame g(nofill);
  g.Boot();
  engine::LogCapture log;
  AppOpenAdManager::Instance()->Initialize();
  g.Run(10);
  // Three requests in total and one for each tier below rule out both a skipped unit and a second
  // round within the ten seconds.
  EXPECT_EQ(log.Count("Start request Open App Ads"), 3u);
  for (const char* tier : {"- Tier1-", "- Tier2-", "- Tier3-"}) EXPECT_EQ(log.Count(tier), 1u) << tier;
  EXPECT_EQ(log.Count("Failed to load AOA tier 3"), 1u);
  EXPECT_FALSE(AppOpenAdManager::Instance()->IsAppOpenAdAvailable());
}

// Failed loads retry every reload time up to the cap, then stop until the app regains focus,
// which starts one fresh load of each kind.
TEST(Ads, FailedLoadsRetryUpToTheCapAndReloadOnFocus) {
  sdk::AdSettings nofill;
  nofill.mode = sdk::AdMode::NoFill;
  SdkGame g(nofill);
  g.Boot();
  engine::LogCapture log;
  Advertisements::Instance()->Initialize();
  g.Run(90);
  EXPECT_EQ(log.Count("Retry load interstitial: "), 10u);
  EXPECT_EQ(log.Count("Retry load rewarded video: "), 10u);
  const size_t failed = log.Count("Interstitial failed to load");
  EXPECT_EQ(failed, 11u) << "the first load and its ten retries";
  // The cap has been reached, so thirty more seconds leave the count at 11.
  g.Run(30);
  EXPECT_EQ(log.Count("Interstitial failed to load"), failed) << "nothing more until focus";
  g.e.SetFocus(false);
  g.e.SetFocus(true);
  g.Run(1);
  EXPECT_EQ(log.Count("Interstitial failed to load"), failed + 1);
  // Compared with the interstitial count on purpose: both kinds have the same cap, so each goes
  // from 11 failures to 12.
  EXPECT_EQ(log.Count("Rewarded video failed to load"), failed + 1);
}

}  // namespace
