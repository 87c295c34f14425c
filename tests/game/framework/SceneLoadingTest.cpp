/*
 * Drives scene changes in simulated time and checks when the new scene takes over. The loading
 * screen tests step the engine in small frames and note the time at which Main becomes active,
 * with and without an ad message that shortens the wait. The other tests cover a preload that is
 * held until it is activated, and a fade that changes the scene partway. Nothing moves between
 * steps, so each expectation depends on how much game time was run before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "tests/game/SdkGameFixture.h"

namespace {

using Velmora::SceneAutoLoad;
using Velmora::SeamlesslySceneLoad;

// A loading screen in the first scene, as the Preload builder makes it.
struct Loading : SdkGame {
  SceneAutoLoad* loader = nullptr;
  std::vector<float> progress;
  // Negative means that it has not happened yet. RunUntilHandOver loops on that, so once this is
  // set further calls return without stepping.
  double handOver = -1;  // game time at which Main became the active scene
  explicit Loading(bool withAdOffer = false) {
    Boot();
    auto* o = e.CreateObject("LoadingScreen");
    loader = o->AddComponent<SceneAutoLoad>();
    loader->setActiveAfterLoad = true;
    if (withAdOffer) o->AddComponent<Velmora::LoadOpenAdsAfterLoadFlashScreen>()->sceneAutoLoad = loader;
    // The callback keeps this pointer, so a Loading has to stay where it was built and must not be
    // copied or moved while the loader can still report.
    loader->onLoadingProgress.Add(engine::Callable<void(float)>([this](float p) { progress.push_back(p); }));
  }
  void RunUntilHandOver(double limit) {
    // The limit counts from this call, while handOver is the engine's own clock. A limit of 0.5 is
    // about ten frames, wherever the clock stands.
    for (double t = 0; t < limit && handOver < 0; t += 0.05) {
      e.Step(engine::FrameDelta{0.05f, 0.05f});
      if (SceneName() == "Main") handOver = e.GetTime().time;
    }
  }
};

TEST(SceneAutoLoad, HoldsTheLoadedSceneForTheMinimumTime) {
  Loading l;
  l.RunUntilHandOver(10);
  EXPECT_NEAR(l.handOver, 6.2, 0.11);
  ASSERT_FALSE(l.progress.empty());
  EXPECT_GE(l.progress.back(), 1.f);
  // The last report may pass 1 by part of a frame, so it is held to a narrow band and not to
  // equality.
  EXPECT_LT(l.progress.back(), 1.02f);
  EXPECT_EQ(l.e.Scenes().LoadedScenes().size(), 1u);  // the loading screen went
}

TEST(SceneAutoLoad, AClosedAppOpenAdCutsTheWait) {
  Loading l(true);
  l.Run(3);
  Velmora::GameMessages::AppOpenAdMessage msg;
  msg.AppOpenAdState = Velmora::AppOpenAdState::OPENING;
  Velmora::GameUtils::RaiseMessage(msg);
  l.RunUntilHandOver(0.5);
  EXPECT_LT(l.handOver, 0);  // other states change nothing
  msg.AppOpenAdState = Velmora::AppOpenAdState::CLOSED;
  Velmora::GameUtils::RaiseMessage(msg);
  l.RunUntilHandOver(1);
  // About 3 s plus the 0.5 s spent on the other state puts the closing message near 3.5 s. The
  // scene follows about two frames later, near 3.6 s.
  EXPECT_NEAR(l.handOver, 3.6, 0.06);
  EXPECT_LT(l.progress.back(), 1.f);
}

TEST(SceneAutoLoad, LoadsNothingWhenTheTargetIsAlreadyThere) {
  SdkGame g;
  g.e.Boot(1);  // Main
  auto* loader = g.e.CreateObject("loader")->AddComponent<SceneAutoLoad>();
  int progress = 0;
  loader->onLoadingProgress.Add(engine::Callable<void(float)>([&](float) { ++progress; }));
  loader->setActiveAfterLoad = true;
  g.Run(1);
  EXPECT_TRUE(loader->isLoaded);
  EXPECT_EQ(progress, 0);
  EXPECT_FALSE(g.e.Scenes().HasPending());
}

TEST(SeamlesslySceneLoad, HeldUntilActivatedThenActiveAndCalledBack) {
  SdkGame g;
  g.Boot();
  SeamlesslySceneLoad::LoadConfig config;
  config.sceneId = 1;
  config.loadMode = engine::LoadSceneMode::Additive;
  std::string activeAtCallback;
  config.setAsMainSceneAfterLoad = true;
  // The string starts empty, so finding "Main" in it later shows both that the callback ran and
  // that the scene was already active by then.
  config.firstFrameAfterActive = [&] { activeAtCallback = g.SceneName(); };
  SeamlesslySceneLoad::PreloadScene(config);
  SeamlesslySceneLoad::PreloadScene(config);  // a second preload is ignored
  g.Run(0.5);
  EXPECT_TRUE(SeamlesslySceneLoad::IsSceneReady(1));
  // Ready does not mean loaded: the held scene is not counted until ActiveScene lets it in, and
  // then the additive load makes two.
  EXPECT_EQ(g.e.Scenes().LoadedScenes().size(), 1u);
  SeamlesslySceneLoad::ActiveScene(1);
  SeamlesslySceneLoad::ActiveScene(1);  // a second activation would wait for ever
  g.Run(0.2);
  EXPECT_EQ(g.e.Scenes().LoadedScenes().size(), 2u);
  EXPECT_EQ(activeAtCallback, "Main");
  EXPECT_FALSE(SeamlesslySceneLoad::IsSceneReady(1));
  SeamlesslySceneLoad::PreloadScene(config);  // removed from the queue: may come again
  g.Run(0.1);
  EXPECT_TRUE(SeamlesslySceneLoad::IsSceneReady(1));
}

TEST(FadeLoadScene, FadesOutChangesTheSceneFadesBackOnce) {
  SdkGame g;
  g.Boot();
  engine::LogCapture log;
  int done = 0;
  Velmora::FadeLoadScene::Fade("Main", {0, 0, 0, 1}, 1, [&] { ++done; });
  // This call is refused while the first fade runs. Were its callback ever called, done would end
  // at 11 and not at 1.
  Velmora::FadeLoadScene::Fade("Menu", {0, 0, 0, 1}, 1, [&] { done += 10; });
  EXPECT_TRUE(log.Contains("Already Fading"));
  g.Run(0.3);
  EXPECT_EQ(g.SceneName(), "Preload");
  g.Run(1.0);
  EXPECT_EQ(g.SceneName(), "Main");
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Velmora::FadeLoadScene::areWeFading());
  EXPECT_FALSE(g.e.FindObject("Fader", true));
}

}  // namespace
