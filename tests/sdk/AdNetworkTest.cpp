/*
 * Drives the ad network with simulated real time and checks what its callbacks report. Loads
 * answer only after the configured delay, with an ad or an error code; a loaded ad then goes to
 * Show, which takes the focus and holds the close control back until the countdown ends. Banners
 * load and show in one call, and hiding cancels a pending one. Each test steps the engine to just
 * before or just past a delay set in the fixture.
 */
#include "sdk/AdNetwork.h"

#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/platform/Connectivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIQuery.h"

namespace {

using sdk::AdFormat;

class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Connectivity::SetOverride(true);
    e.Scenes().LoadSceneNow(e.Scenes().AddToBuildList("S", nullptr));
    // The step lengths in the tests are picked around these delays, so a change here means
    // changing them too.
    settings.loadSeconds = 1;
    settings.rewardedSeconds = 5;
    settings.interstitialSeconds = 3;
    net().Configure(settings);
  }
  // The override is set through a static call and belongs to no engine, so it would carry over
  // into later tests if it stayed set.
  void TearDown() override { engine::Connectivity::SetOverride(std::nullopt); }
  sdk::AdNetwork& net() { return e.System<sdk::AdNetwork>(); }
  std::shared_ptr<sdk::LoadedAd> LoadNow(AdFormat f) {
    std::shared_ptr<sdk::LoadedAd> got;
    // The callback writes to a local by reference, so the answer must come within the 1.1 s
    // stepped below.
    net().Load(f, "unit", [&](std::shared_ptr<sdk::LoadedAd> ad, const sdk::AdError*) { got = ad; });
    sdktest::StepReal(e, 1.1);
    return got;
  }
  engine::Engine e;
  sdk::AdSettings settings;
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheirDelayByModeAndNetwork) {
  struct Case {
    sdk::AdMode mode;
    bool online;
    int errorCode;  // 0: filled
  };
  for (Case c : {Case{sdk::AdMode::Fill, true, 0}, Case{sdk::AdMode::NoFill, true, 3}, Case{sdk::AdMode::Fill, false, 2}}) {
    settings.mode = c.mode;
    net().Configure(settings);
    engine::Connectivity::SetOverride(c.online);
    bool answered = false;
    // Matches no expected code, so a callback that never ran cannot pass for a result.
    int code = -1;
    net().Load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<sdk::LoadedAd> ad, const sdk::AdError* err) {
      answered = true;
      code = ad ? 0 : err->code;
    });
    // Eight 0.1 s frames stay short of the 1 s delay; three more bring the total to 1.1 s.
    sdktest::StepReal(e, 0.8);
    EXPECT_FALSE(answered);
    sdktest::StepReal(e, 0.3);
    EXPECT_TRUE(answered);
    EXPECT_EQ(code, c.errorCode);
  }
}

TEST_F(AdNetworkTest, RewardedAdCountsDownOnRealTimeThenRewardsAndCloses) {
  auto ad = LoadNow(AdFormat::Rewarded);
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  sdk::ShowEvents ev;
  ev.presented = [&] { events.push_back("presented"); };
  ev.reward = [&](const std::string&, double) { events.push_back("reward"); };
  ev.closed = [&] { events.push_back("closed:focus=" + std::to_string(e.Focused())); };
  net().Show(ad, ev);
  EXPECT_TRUE(net().IsShowing());
  EXPECT_FALSE(e.Focused());
  auto* close = e.FindObject("adCloseBtn", true);
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->ActiveInHierarchy());
  EXPECT_FALSE(net().CloseShowing());
  // 4.9 s leaves the 5 s countdown running, so no reward yet; 0.2 s more crosses it.
  sdktest::StepReal(e, 4.9);
  EXPECT_EQ(events, std::vector<std::string>{"presented"});
  sdktest::StepReal(e, 0.2);
  EXPECT_EQ(events.back(), "reward");
  EXPECT_TRUE(engine::ui::UIQuery::ClickButton(e, "adCloseBtn"));
  EXPECT_EQ(events.back(), "closed:focus=0");  // the focus comes back after the close
  EXPECT_TRUE(e.Focused());
  EXPECT_FALSE(net().IsShowing());
  // An ad is shown once.
  std::string failed;
  sdk::ShowEvents again;
  again.failedToShow = [&](const sdk::AdError& err) { failed = err.message; };
  net().Show(ad, again);
  EXPECT_FALSE(failed.empty());
}

TEST_F(AdNetworkTest, InterstitialGivesNoReward) {
  auto ad = LoadNow(AdFormat::Interstitial);
  bool rewarded = false, closed = false;
  sdk::ShowEvents ev;
  ev.reward = [&](const std::string&, double) { rewarded = true; };
  ev.closed = [&] { closed = true; };
  net().Show(ad, ev);
  sdktest::StepReal(e, 3.1);
  EXPECT_TRUE(net().CloseShowing());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded);
}

TEST_F(AdNetworkTest, BannerHiddenBeforeItsLoadAnswersNeverShows) {
  int answers = 0;
  net().ShowBanner("b", sdk::BannerSlot::Bottom, sdk::BannerSize::Smart, [&](bool, const sdk::AdError*) { ++answers; });
  // Hiding comes before the load can answer, so its callback must stay silent though the full
  // delay passes.
  net().HideBanner();
  sdktest::StepReal(e, 1.1);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(net().BannerVisible());
  // Adds 1 only on success; a late answer to the hidden request would make the total 2.
  net().ShowBanner("b", sdk::BannerSlot::Top, sdk::BannerSize::Smart, [&](bool ok, const sdk::AdError*) { answers += ok; });
  sdktest::StepReal(e, 1.1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(net().BannerVisible());
  EXPECT_TRUE(e.FindObject("adBanner"));
}

}  // namespace
