/*
 * Drives the result screen through a real engine, from the earning it shows to the coins it pays
 * and the step on to the next level. Make wires a screen by hand. The tests then give it a fight's
 * outcome with UpdateResult, click claim or take, and step the engine. Coins, level, ad counters
 * and time scale live outside the screen, so tests that loop over cases compare against a value
 * read before the click or set the state afresh. The last tests put a fake analytics backend into
 * a bare engine and read back what reached it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/ads/Advertisements.h"
#include "game/ads/ICustomAds.h"
#include "sdk/AdNetwork.h"
#include "game/art/EffectSounds.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/ui/UIEarnAnimation.h"
#include "game/analytics/AnalyticsBackend.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/ui/ResultRemoteConfig.h"
#include "game/ui/UIResult.h"
#include "game/ui/WheelTicks.h"

namespace {

// A result screen with its buttons, arrow and labels, and an executor to go on with.
class UIResultTest : public ::testing::Test {
 protected:
  // Builds the screen while its object is inactive and activates it last, so the enable that
  // starts the spin finds the fields below already set. Each call adds another screen to the same
  // engine; earlier ones stay.
  UIResult* Make(UIResult::ResultType type) {
    e.System<sdk::AdNetwork>().Configure({.mode = sdk::AdMode::Off});  // the videos answer at once
    auto* exec = engine::CreateObject("Gameplay")->AddComponent<GPExecutor>();
    // This scene plays the normal levels.
    engine::Scene* scene = e.Scenes().ActiveScene();
    exec->gameplaySceneIndex = scene ? scene->BuildIndex() : -1;
    exec->bonusLevelSceneIndex = 99;
    auto* o = engine::CreateObject("winResult");
    o->SetActive(false);
    auto* r = o->AddComponent<UIResult>();
    r->result = type;
    // Six segments make an arc of 60 degrees each, centred on 0, 60, 120 and so on. Segment 1
    // covers 30 up to 90 and pays x3, segment 2 covers 90 up to 150 and pays x2.
    r->multipler = {1, 3, 2, 5, 2, 3};
    r->arrow = engine::CreateObject("arrow", &o->GetTransform());
    r->earnedTxt = engine::CreateObject("earnedTxt", &o->GetTransform())->AddComponent<engine::ui::Text>();
    r->goldClaimTxt = engine::CreateObject("goldClaimTxt", &o->GetTransform())->AddComponent<engine::ui::Text>();
    r->claimBtn = engine::CreateObject("claimBtn", &o->GetTransform())->AddComponent<engine::ui::Button>();
    r->getBtn = engine::CreateObject("getBtn", &o->GetTransform())->AddComponent<engine::ui::Button>();
    r->anim = o->AddComponent<UIEarnAnimation>();
    o->SetActive(true);
    return r;
  }
  // Steps of 0.1 s until at least s has passed. The summed float can add one step more, so use it
  // to get past a moment, not to land on it.
  void Seconds(float s) {
    for (float t = 0; t < s; t += 0.1f) e.Step(0.1f);
  }
  engine::Engine e;
};

TEST_F(UIResultTest, ClaimPaysTheMultiplierUnderTheArrowAndTakePaysThePlainEarning) {
  PlayerSave::SetCurrentGameLevel(2);
  UIResult* r = Make(UIResult::ResultType::WIN);
  r->UpdateResult(1, 1, false, 2);
  EXPECT_EQ(r->EarnBase(), 640);
  EXPECT_EQ(r->earnedTxt->text, "640");
  e.Step(0.016f);  // spinning from the enable
  // The wheel is stopped before the arrow is placed, or the next step would turn it on from 60.
  r->StopSpin();
  r->SetArrowAngle(60);  // segment 1: x3
  e.Step(0.016f);
  EXPECT_EQ(r->GetCurrentMultipler(), 3);
  // From zero, the balance afterwards is the payment itself: 3 x 640 = 1920.
  PlayerSave::SetCoin(0);
  r->claimBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920);
  EXPECT_EQ(r->earnedTxt->text, "1.9K");
  EXPECT_EQ(r->anim->EarnCount(), 1);
  r->getBtn->Click();  // refused once paid
  r->claimBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920);

  // A fresh screen, since the first has paid. The 1920 coins carry over, and two clicks on take
  // add one plain 640.
  UIResult* take = Make(UIResult::ResultType::WIN);
  take->UpdateResult(1, 1, false, 2);
  take->getBtn->Click();
  take->getBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920 + 640);
}

// A network that keeps every video's completion, for the test to deliver when and as often as it likes.
struct HeldVideos : ICustomAds {
  // One entry for each video asked for, so its size also tells whether a click started another
  // video.
  std::vector<AdCallbacks::CompleteMethod> pending;
  void InitializeAds(const std::vector<AdvertiserSettings>&, bool, bool) override {}
  bool IsRewardVideoAvailable() const override { return true; }
  // Reports the video as shown but does not call done, which leaves the claim open until the test
  // answers it.
  bool ShowRewardVideo(AdCallbacks::CompleteMethod done, const std::string&) override {
    pending.push_back(std::move(done));
    return true;
  }
  bool IsInterstitialAvailable() const override { return false; }
  bool ShowInterstitial(AdCallbacks::InterstitialClosed, const std::string&, bool) override { return false; }
  bool IsBannerAvailable() const override { return false; }
  void ShowBanner(BannerPosition, BannerType, AdCallbacks::DisplayResult) override {}
  void HideBanner() override {}
  std::string AdapterName() const override { return "held"; }
};

// A completion delivered twice (or a second claim's, late) pays once.
TEST_F(UIResultTest, ASecondClaimCompletionPaysNothing) {
  UIResult* r = Make(UIResult::ResultType::WIN);
  HeldVideos net;
  auto* ads = Advertisements::Instance();
  ads->enableAds = true;
  ads->advertiser = std::make_unique<Advertiser>();
  ads->advertiser->advertiserScript = &net;
  r->UpdateResult(1, 1, false, 2);
  r->StopSpin();
  r->SetArrowAngle(60);  // x3
  PlayerSave::SetCoin(0);
  r->claimBtn->Click();
  ASSERT_EQ(net.pending.size(), 1u);
  EXPECT_EQ(PlayerSave::Coin(), 0) << "nothing before the video answers";
  // The same completion runs twice with success. The first call pays three times the base, and the
  // second must find the screen already paid.
  net.pending[0](true);
  net.pending[0](true);
  r->claimBtn->Click();  // refused once paid: no second video
  EXPECT_EQ(net.pending.size(), 1u);
  EXPECT_EQ(PlayerSave::Coin(), 3 * r->EarnBase());
  // The advertiser points at net, which ends with this function while the fixture's engine lives
  // on, so it is dropped first.
  ads->advertiser.reset();
}

// The wheel ticks once a segment it passes, with silence between the ticks, and stops with it.
TEST_F(UIResultTest, TheWheelTicksOncePerSegmentWithSilenceBetween) {
  UIResult* r = Make(UIResult::ResultType::WIN);
  auto* sfx = r->GetSceneObject().AddComponent<engine::SoundSource>();
  sfx->clip = EffectSounds::Get("wheel");
  r->wheelSFX = sfx;
  auto* ticks = r->GetSceneObject().AddComponent<WheelTicks>();
  ticks->result = r;
  ticks->sfx = sfx;
  std::vector<float> mix;
  // The mixer's output is gathered in mix while the engine steps; the checks below read the
  // samples and not just the tick counter.
  e.System<engine::AudioSystem>().SetCapture(&mix);
  const float frame = 1 / 60.f;
  for (int i = 0; i < 120; ++i) e.Step(frame);  // 2 s at 180 degrees a second: six segments
  EXPECT_NEAR(ticks->Ticks(), 6, 1);
  // Sound starts: a sample heard after at least 10 ms of silence.
  int onsets = 0, quiet = 441, longest = 0, run = 0;
  // Left and right samples alternate, so a stride of two reads one channel. A gap counts as
  // silence from 441 samples, 10 ms at 44100 a second; shorter dips inside a tick start no new
  // onset. Since quiet begins at 441, a tick on the very first sample counts too.
  for (size_t i = 0; i < mix.size(); i += 2) {
    const bool heard = std::abs(mix[i]) > 1e-4f;
    if (heard && quiet >= 441) ++onsets;
    quiet = heard ? 0 : quiet + 1;
    run = heard ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_EQ(onsets, ticks->Ticks()) << "each tick stands apart";
  // 44100 / 20 is 2205 samples, the length of 50 ms.
  EXPECT_LT(longest, 44100 / 20) << "no tick lasts 50 ms: not a continuous tone";
  r->StopSpin();
  const int stopped = ticks->Ticks();
  // Emptied so that the check below sees just what was mixed after the stop.
  mix.clear();
  for (int i = 0; i < 60; ++i) e.Step(frame);
  EXPECT_EQ(ticks->Ticks(), stopped);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float v) { return v == 0.f; })) << "silent once stopped";
  // mix is a local and the engine outlives it, so the capture is taken off before the vector goes.
  e.System<engine::AudioSystem>().SetCapture(nullptr);
}

// A lost level pays its earning in proportion to the damage dealt (multiplied before dividing).
TEST_F(UIResultTest, ALossPaysTheShareOfTheEarningThatTheDamageEarned) {
  // The base is 640 at level 2, so 1199 of 1200 gives 767360 / 1200 = 639 after truncation;
  // dividing first would give 0. At level 0 the base is 40, and a third of it pays 13. The label
  // may be shortened, as 19.4K, while the coins paid are the full 19444.
  struct Case {
    int level;
    int64_t dealt, required, paid;
    const char* shown;
  } cases[] = {{2, 300, 1200, 160, "160"},  {2, 1199, 1200, 639, "639"}, {0, 1, 3, 13, "13"},
               {10, 0, 500, 0, "0"},        {10, 7, 9, 19444, "19.4K"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dealt);
    PlayerSave::SetCurrentGameLevel(c.level);
    UIResult* r = Make(UIResult::ResultType::LOSE);
    r->UpdateResult(c.dealt, c.required, false, c.level);
    EXPECT_EQ(r->earnedTxt->text, c.shown);
    // Coins add up from case to case, so only the difference belongs to this one.
    const int64_t before = PlayerSave::Coin();
    r->getBtn->Click();
    EXPECT_EQ(PlayerSave::Coin() - before, c.paid);
  }
}

TEST_F(UIResultTest, TheArrowSpinsUntilStoppedAndTheClaimLabelFollowsIt) {
  UIResult* r = Make(UIResult::ResultType::WIN);
  r->UpdateResult(1, 1, false, 0);  // 40
  e.Step(0.016f);
  EXPECT_TRUE(r->spinning);
  // With the first 0.016 s the arrow stands near 92.9 degrees, just inside segment 2, so the label
  // should read 40 x 2 = 80. The products here stay below 1000, which is why a plain to_string
  // matches the label.
  for (int i = 0; i < 5; ++i) e.Step(0.1f);  // 90 degrees at 180 per second
  EXPECT_NEAR(r->ArrowAngle(), 90 + 0.016f * 180, 0.5f);
  EXPECT_EQ(r->goldClaimTxt->text, std::to_string(40 * r->GetCurrentMultipler()));
  r->StopSpin();
  const float at = r->ArrowAngle();
  e.Step(0.5f);
  EXPECT_FLOAT_EQ(r->ArrowAngle(), at);
  // Half an arc past segment 1's centre belongs to segment 2.
  r->SetArrowAngle(90);
  EXPECT_EQ(r->GetCurrentMultipler(), 2);
}

TEST_F(UIResultTest, GoingOnWaitsInRealTimeAndAsksForAnInterstitialFromTheSecondLevel) {
  // Levels count from zero, so level 1 is the second one and the first whose take asks for an
  // interstitial. A win moves the saved level on by one.
  struct Case {
    int level;
    UIResult::ResultType type;
    bool claim;  // else take
    int interstitials;
    int levelAfter;
  } cases[] = {
      {0, UIResult::ResultType::WIN, false, 0, 1},
      {1, UIResult::ResultType::WIN, false, 1, 2},
      {3, UIResult::ResultType::LOSE, false, 1, 3},  // a loss replays the same level
      {3, UIResult::ResultType::WIN, true, 0, 4},    // a claim had its video: no interstitial
  };
  for (const auto& c : cases) {
    PlayerSave::SetCurrentGameLevel(c.level);
    UIResult* r = Make(c.type);
    int continued = 0;
    // The request counter belongs to the shared ads object and keeps growing over the cases.
    const int before = Advertisements::Instance()->interstitialRequests;
    r->onContinueAction.Add([&] { ++continued; });
    r->UpdateResult(1, 1, false, c.level);
    engine::Time::SetTimeScale(0);  // an ad or a pause must not hold the screen
    (c.claim ? r->claimBtn : r->getBtn)->Click();
    // 1.9 s is still too early and 2.1 s in total is enough, which pins the wait to about two
    // seconds even with the time scale at 0.
    e.Step(engine::FrameDelta{1.9f, 1.9f});
    EXPECT_EQ(continued, 0);
    e.Step(engine::FrameDelta{0.2f, 0.2f});
    EXPECT_EQ(continued, 1) << c.level;
    EXPECT_EQ(Advertisements::Instance()->interstitialRequests - before, c.interstitials) << c.level;
    EXPECT_EQ(PlayerSave::CurrentGameLevel(), c.levelAfter) << c.level;
    // Put back because the next case runs in the same engine.
    engine::Time::SetTimeScale(1);
  }
}

// Either payout stops the wheel and its sound where they are, and each names its own ad placement.
TEST_F(UIResultTest, APayoutStopsTheWheelAndItsSoundAndNamesItsPlacement) {
  struct Case {
    bool claim;
    const char* placement;
  } cases[] = {{true, "ClaimMultiply"}, {false, "EndLevel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    PlayerSave::SetCurrentGameLevel(5);  // far enough for a take's interstitial
    UIResult* r = Make(UIResult::ResultType::WIN);
    auto* sfx = engine::CreateObject("wheelSFX", &r->GetTransform())->AddComponent<engine::SoundSource>();
    // Five seconds of sound, far more than the 0.1 s played before the click, so when it is silent
    // afterwards the payout stopped it and not the end of the clip.
    sfx->clip = engine::SoundClip::FromFloat("tick", std::vector<float>(engine::SoundClip::kSampleRate * 5, 0.1f));
    r->wheelSFX = sfx;
    r->UpdateResult(1, 1, false, 5);
    sfx->Play();
    e.Step(0.1f);
    ASSERT_TRUE(r->spinning);
    ASSERT_TRUE(sfx->IsPlaying());
    (c.claim ? r->claimBtn : r->getBtn)->Click();
    EXPECT_FALSE(r->spinning);
    EXPECT_FALSE(sfx->IsPlaying());
    const float at = r->ArrowAngle();
    Seconds(2.5f);  // past the delay, where a take shows its interstitial
    EXPECT_FLOAT_EQ(r->ArrowAngle(), at);
    EXPECT_EQ(Advertisements::Instance()->lastPlacement, c.placement);
  }
}

// A stand-in backend: whether its remote values are ready, the value, and what was sent.
struct FakeBackend : AnalyticsBackend {
  bool ready = false;
  std::optional<int64_t> value;
  // Mutable because GetConfigValue is const yet has to note which key was asked for.
  mutable std::string lastKey;
  std::vector<std::string> events;
  // Flattens an event to its name and then " name=value" for each parameter in order, such as
  // "level_engage Level=4 Result=Win", so a test can compare plain strings. A value that is not an
  // int64_t is read as a string; another type would throw.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
    std::string line = name;
    for (const auto& p : params)
      line += " " + p.name + "=" +
              (std::holds_alternative<int64_t>(p.value) ? std::to_string(std::get<int64_t>(p.value))
                                                         : std::get<std::string>(p.value));
    events.push_back(line);
  }
  bool IsRemoteConfigReady() const override { return ready; }
  std::optional<int64_t> GetConfigValue(const std::string& key) const override {
    lastKey = key;
    return value;
  }
};

TEST(ResultRemoteConfig, TheRemoteStartLevelCountsOnlyWhenTheBackendIsThereAndReady) {
  engine::Engine e;
  EXPECT_FALSE(ResultRemoteConfig::IntersStartLevel());  // no backend installed
  auto owned = std::make_unique<FakeBackend>();
  // Install takes ownership, so this plain pointer is kept to steer the fake; it is valid as long
  // as the engine holds the backend.
  FakeBackend* backend = owned.get();
  AnalyticsBackend::Install(e, std::move(owned));
  // A value alone is not enough: the result stays empty until ready is set as well.
  backend->value = 5;
  EXPECT_FALSE(ResultRemoteConfig::IntersStartLevel());
  backend->ready = true;
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel(), 5);
  EXPECT_EQ(backend->lastKey, "inters_start_level");
  // Read as 64 bits, narrowed to 32.
  backend->value = (int64_t{1} << 32) + 7;
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel(), 7);
  // Ready but without a value for the key also gives an empty result, not zero.
  backend->value.reset();
  EXPECT_FALSE(ResultRemoteConfig::IntersStartLevel());
}

TEST(AnalyticsManager, LevelEventsReachTheInstalledBackendWithTheirNamesAndParameters) {
  engine::Engine e;
  // The expected list below starts with level_start, so this early event is dropped and not held
  // back for a later backend.
  AnalyticsManager::LogEventLevelPassed(3);  // nothing installed: sent nowhere, no fault
  auto owned = std::make_unique<FakeBackend>();
  FakeBackend* backend = owned.get();
  AnalyticsBackend::Install(e, std::move(owned));
  AnalyticsManager::LogEventLevelStart(1);
  AnalyticsManager::LogEventLevelPassed(2);
  AnalyticsManager::LogEventLevelFailed(3);
  // The second argument is the outcome: 1 is sent as Result=Win and 0 as Result=Lose.
  AnalyticsManager::LogEventLevelEngage(4, 1);
  AnalyticsManager::LogEventLevelEngage(4, 0);
  AnalyticsManager::LogEventLevelEngagePassed(5);
  EXPECT_EQ(backend->events, (std::vector<std::string>{"level_start Level=1", "level_passed Level=2",
                                                       "level_failed Level=3", "level_engage Level=4 Result=Win",
                                                       "level_engage Level=4 Result=Lose",
                                                       "level_engage_passed EngageWithLevel=5"}));
}

}  // namespace
