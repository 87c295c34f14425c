#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ads/Advertisements.h"
#include "sdk/AdNetwork.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/ui/UIEarnAnimation.h"
#include "game/ui/ResultRemoteConfig.h"
#include "game/ui/UIResult.h"

namespace {

// A result screen with its buttons, arrow and labels, and an executor to go on with.
class UIResultTest : public ::testing::Test {
 protected:
  UIResult* Make(UIResult::ResultType type) {
    GPExecutor::ResetInstanceState();
    Advertisements::ResetInstanceState();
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
  r->StopSpin();
  r->SetArrowAngle(60);  // segment 1: x3
  e.Step(0.016f);
  EXPECT_EQ(r->GetCurrentMultipler(), 3);
  PlayerSave::SetCoin(0);
  r->claimBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920);
  EXPECT_EQ(r->earnedTxt->text, "1.9K");
  EXPECT_EQ(r->anim->EarnCount(), 1);
  r->getBtn->Click();  // refused once paid
  r->claimBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920);

  UIResult* take = Make(UIResult::ResultType::WIN);
  take->UpdateResult(1, 1, false, 2);
  take->getBtn->Click();
  take->getBtn->Click();
  EXPECT_EQ(PlayerSave::Coin(), 1920 + 640);
}

TEST_F(UIResultTest, TheArrowSpinsUntilStoppedAndTheClaimLabelFollowsIt) {
  UIResult* r = Make(UIResult::ResultType::WIN);
  r->UpdateResult(1, 1, false, 0);  // 40
  e.Step(0.016f);
  EXPECT_TRUE(r->spinning);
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
  struct Case {
    int level;
    UIResult::ResultType type;
    int interstitials;
    int levelAfter;
  } cases[] = {
      {0, UIResult::ResultType::WIN, 0, 1},
      {1, UIResult::ResultType::WIN, 1, 2},
      {3, UIResult::ResultType::LOSE, 1, 3},  // a loss replays the same level
  };
  for (const auto& c : cases) {
    PlayerSave::SetCurrentGameLevel(c.level);
    UIResult* r = Make(c.type);
    int continued = 0;
    const int before = Advertisements::Instance()->interstitialRequests;
    r->onContinueAction.Add([&] { ++continued; });
    r->UpdateResult(1, 1, false, c.level);
    engine::Time::SetTimeScale(0);  // an ad or a pause must not hold the screen
    r->getBtn->Click();
    e.Step(engine::FrameDelta{1.9f, 1.9f});
    EXPECT_EQ(continued, 0);
    e.Step(engine::FrameDelta{0.2f, 0.2f});
    EXPECT_EQ(continued, 1) << c.level;
    EXPECT_EQ(Advertisements::Instance()->interstitialRequests - before, c.interstitials) << c.level;
    EXPECT_EQ(PlayerSave::CurrentGameLevel(), c.levelAfter) << c.level;
    engine::Time::SetTimeScale(1);
  }
}

// A stand-in backend: whether it exists, whether its remote values are ready, and the value.
struct FakeBackend {
  static inline bool exists = false;
  bool IsRemoteConfigReady = false;
  static inline int64_t value = 0;
  static inline std::string lastKey;
  static FakeBackend* Instance() {
    static FakeBackend b;
    return &b;
  }
  static bool IsExist() { return exists; }
  static int64_t GetConfigValue(const std::string& key) {
    lastKey = key;
    return value;
  }
};

TEST(ResultRemoteConfig, TheRemoteStartLevelCountsOnlyWhenTheBackendIsThereAndReady) {
  FakeBackend::value = 5;
  FakeBackend::exists = false;
  EXPECT_FALSE(ResultRemoteConfig::IntersStartLevel<FakeBackend>());
  FakeBackend::exists = true;
  FakeBackend::Instance()->IsRemoteConfigReady = false;
  EXPECT_FALSE(ResultRemoteConfig::IntersStartLevel<FakeBackend>());
  FakeBackend::Instance()->IsRemoteConfigReady = true;
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel<FakeBackend>(), 5);
  EXPECT_EQ(FakeBackend::lastKey, "inters_start_level");
  // Read as 64 bits, narrowed to 32.
  FakeBackend::value = (int64_t{1} << 32) + 7;
  EXPECT_EQ(ResultRemoteConfig::IntersStartLevel<FakeBackend>(), 7);
}

}  // namespace
