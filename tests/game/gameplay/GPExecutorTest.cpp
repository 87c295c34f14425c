/*
 * Puts a GPExecutor and a recording mode into scenes loaded from the game's build list, and checks
 * what the executor tells the mode and where it goes next. Main and Bonus share one builder, so
 * loading either gives a new executor and mode, which is why the tests ask GPExecutor::Instance()
 * again after a load. The mode's records are static: they outlive the scene, and SetUp clears the
 * counters and the order list. The tests follow one level from its initialization to its end, then
 * cover navigation between scenes and pausing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/data/GLDMerge.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/scenes/BuildList.h"

namespace {

// A mode that records the executor's calls and ends the fight after three checks.
struct RecordingMode : GPBase {
  static inline int inits = 0, starts = 0, checks = 0;
  static inline GLDBase* seenData = nullptr;
  static inline std::vector<std::string> order;  // the mode's hooks and the executor's events
  void OnInitializationGame() override {
    order.push_back("init");
    ++inits;
    seenData = gld;
  }
  void OnStartGame() override {
    order.push_back("start");
    ++starts;
    GPBase::OnStartGame();
  }
  void CheckGameLogic() override {
    // Ends the game from inside the third check. The test is == rather than >=, so a further check
    // would still raise the count and show up as more than 3.
    if (++checks == 3) OnEndGame();
  }
};

// Lives at file scope so that its address stays valid across scene loads; LifeOfALevel compares
// that address with the one the mode was given.
GLDMerge levelData;

// Mode and level data are handed over before the first step, because the mode reads gld in its
// initialization hook.
void BuildLevelScene(engine::Scene& scene) {
  auto* root = engine::Engine::Current().CreateObjectIn(scene, "Gameplay");
  auto* mode = root->AddComponent<RecordingMode>();
  auto* exec = root->AddComponent<GPExecutor>();
  exec->gameplaySceneIndex = game::kMainScene;
  exec->bonusLevelSceneIndex = game::kBonusScene;
  exec->SetGameplay(mode);
  exec->SetDefaultGLD(&levelData);
}

class GPExecutorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingMode::inits = RecordingMode::starts = RecordingMode::checks = 0;
    RecordingMode::order.clear();
    game::RegisterScenes(e.Scenes());
    game::SetSceneBuilder("Main", BuildLevelScene);
    game::SetSceneBuilder("Bonus", BuildLevelScene);
  }
  int ActiveIndex() { return e.Scenes().ActiveScene()->BuildIndex(); }
  engine::Engine e;
};

TEST_F(GPExecutorTest, BuildListHasTheFiveScenesInOrder) {
  const char* names[] = {"Preload", "Main", "Menu", "Bonus", "Intro"};
  ASSERT_EQ(e.Scenes().BuildListSize(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.Scenes().BuildIndexOf(names[i]), i);
  e.Scenes().LoadSceneNow(game::kMenuScene);
  EXPECT_NE(e.FindObject("Menu (placeholder)"), nullptr);
}

TEST_F(GPExecutorTest, LifeOfALevel) {
  e.Scenes().LoadSceneNow(game::kMainScene);
  GPExecutor* exec = GPExecutor::Instance();
  ASSERT_NE(exec, nullptr);
  int initDone = 0, started = 0;
  // The scene is already loaded here, but initialization runs in the first Step, so a listener
  // added now still hears it.
  exec->onInitializationDone.Add([&] {
    ++initDone;
    RecordingMode::order.push_back("initDone");
  });
  exec->onStartGame.Add([&] {
    ++started;
    RecordingMode::order.push_back("startEvent");
  });
  e.Step(0.1f);
  EXPECT_EQ(RecordingMode::inits, 1);
  EXPECT_EQ(RecordingMode::seenData, &levelData);
  EXPECT_EQ(initDone, 1);
  // Initialization is not repeated by this second step: the order list checked below still holds a
  // single "init".
  e.Step(0.1f);
  EXPECT_EQ(RecordingMode::checks, 0) << "nothing is checked before the fight";

  exec->StartGame();
  EXPECT_EQ(started, 1);
  // Listeners of each event find the mode's step already done.
  EXPECT_EQ(RecordingMode::order, (std::vector<std::string>{"init", "initDone", "start", "startEvent"}));
  EXPECT_TRUE(exec->GameplayBase()->IsGameStared());
  // Six steps leave room for more checks after the third, so a count of 3 shows that OnEndGame
  // stopped them.
  for (int i = 0; i < 6; ++i) e.Step(0.1f);
  EXPECT_EQ(RecordingMode::checks, 3) << "checks stop once the mode ends the game";
  EXPECT_FALSE(exec->GameplayBase()->IsGameStared());
}

TEST_F(GPExecutorTest, NavigationLoadsTheRightScene) {
  e.Scenes().LoadSceneNow(game::kMainScene);
  PlayerSave::SetCurrentGameLevel(4);
  GPExecutor::Instance()->NextLevel();
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 5);
  // The saved level has already moved from 4 to 5, but the load itself waits for the next Step.
  // The old scene's id can therefore still be read here, and the id is needed because a reload of
  // Main keeps the same build index.
  const uint64_t before = e.Scenes().ActiveScene()->Id();
  e.Step(0.1f);
  EXPECT_EQ(ActiveIndex(), game::kMainScene);
  EXPECT_NE(e.Scenes().ActiveScene()->Id(), before) << "a fresh load of the normal scene";

  GPExecutor::Instance()->PlayBonusLevel();
  e.Step(0.1f);
  EXPECT_EQ(ActiveIndex(), game::kBonusScene);
  EXPECT_TRUE(GPExecutor::Instance()->IsBonusMode());
  EXPECT_FALSE(GPExecutor::Instance()->IsNormalMode());

  PlayerSave::SetCurrentBonusLevel(2);
  // Started from the bonus scene, so it reloads that scene and leaves the saved bonus level at 2.
  GPExecutor::Instance()->Replay();
  e.Step(0.1f);
  EXPECT_EQ(ActiveIndex(), game::kBonusScene);
  EXPECT_EQ(PlayerSave::CurrentBonusLevel(), 2);

  GPExecutor::Instance()->PlayLevel(0);
  e.Step(0.1f);
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 0);
  EXPECT_EQ(ActiveIndex(), game::kMainScene);

  // Unlike PlayLevel(0) above, which writes the level it is given, PlayNormalLevel keeps the saved
  // 9.
  PlayerSave::SetCurrentGameLevel(9);
  GPExecutor::Instance()->PlayNormalLevel();
  e.Step(0.1f);
  EXPECT_EQ(PlayerSave::CurrentGameLevel(), 9);
  EXPECT_EQ(ActiveIndex(), game::kMainScene);
}

TEST_F(GPExecutorTest, DefaultIndicesMakeBothModesTrueAndPauseStopsTime) {
  e.Scenes().LoadSceneNow(game::kMainScene);
  GPExecutor* exec = GPExecutor::Instance();
  // Index 1 is Main's place in the build list, so the active scene matches both fields at once.
  exec->gameplaySceneIndex = exec->bonusLevelSceneIndex = 1;
  EXPECT_TRUE(exec->IsNormalMode());
  EXPECT_TRUE(exec->IsBonusMode());
  exec->GameplayBase()->OnPauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  e.Step(0.1f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f) << "nothing sets it back";
}

}  // namespace
