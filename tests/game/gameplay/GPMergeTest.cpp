/*
 * Checks what the merge mode does around a fight: choosing scenery, saving the player's board,
 * picking the enemy board and showing the buy buttons. The fixture creates the HUD and
 * environments first, and each test then builds the boards, at which point the mode sets itself up
 * from the saved level. Several checks follow Build directly, with no frame stepped in between, so
 * they cover work done during setup or at the moment the board changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/data/EnvironmentData.h"
#include "tests/game/gameplay/FightFixture.h"

namespace {

const std::string kEmpty(45, '0');

class GPMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      auto env = std::make_shared<EnvironmentData>();
      env->environmentName = "Env" + std::to_string(i);
      env->objectTemplate = engine::ObjectTemplate{"Scenery" + std::to_string(i), [](engine::SceneObject&) {}};
      // The database keeps a raw pointer and env goes out of scope with each pass, so the asset
      // store has to hold the object for the rest of the test.
      f.families.db->environments.push_back(env.get());
      e.Assets().Add(env);
    }
    hud = engine::CreateObject("HUD")->AddComponent<UIManager>();
    popup = engine::CreateObject("environmentPopup");
    popup->SetActive(false);
    hud->environmentPopup = popup;
  }
  // Number of scenery objects alive and the name of the one there is.
  std::string Scenery() {
    std::string names;
    e.ForEachObject([&](engine::SceneObject& o) {
      // Names are joined, so two live sceneries would give "Scenery0Scenery1" and fail the
      // comparison. Objects already waiting to be destroyed are left out.
      if (o.Name().rfind("Scenery", 0) == 0 && !o.IsDestroyPending()) names += o.Name();
    });
    return names;
  }
  engine::Engine e;
  FightFixture f{e};
  UIManager* hud = nullptr;
  engine::SceneObject* popup = nullptr;
};

TEST_F(GPMergeTest, EnvironmentFollowsTheLevelAndItsPopupOpensOncePerNewEnvironment) {
  // An environment lasts ten levels and the three repeat: 9 / 10 gives 0, 10 / 10 gives 1, and 30
  // / 10 gives 3, which wraps to 0. The second visit to level 10 opens no popup because the first
  // one saved it; level 30 opens one although its scenery was seen before.
  struct Case {
    int level;
    const char* scenery;
    bool popup;
  } cases[] = {{9, "Scenery0", false}, {10, "Scenery1", true}, {10, "Scenery1", false}, {30, "Scenery0", true}};
  for (const auto& c : cases) {
    PlayerSave::SetCurrentGameLevel(c.level);
    popup->SetActive(false);
    // A fresh mode in place of the last one, as a scene reload gives.
    if (f.root) engine::DestroyImmediate(f.root);
    f.Build(kEmpty, kEmpty);
    EXPECT_EQ(Scenery(), c.scenery) << c.level;
    EXPECT_EQ(popup->ActiveSelf(), c.popup) << c.level;
    // The saved value is the level at which the environment was met, not the environment's index.
    EXPECT_EQ(PlayerSave::LatestNewEnvironment(), c.level >= 10 ? c.level : 0);
    // Removed by hand so that the next case finds just its own scenery.
    if (auto* env = f.mode->Environment()) engine::DestroyImmediate(env);
  }
}

TEST_F(GPMergeTest, EveryChangeOfThePlayerBoardIsSavedButNotTheFight) {
  // One unit in slot 2, so slot 0 is the first empty one.
  const std::string start = "000000001000000000000000000000000000000000000";
  f.Build(start, kEmpty);
  EXPECT_EQ(f.player->SerializePositioning(), start);
  f.player->AddChampionAtFirstEmptySlot(1);
  const std::string bought = f.player->SerializePositioning();
  EXPECT_NE(bought, start);
  EXPECT_EQ(PlayerSave::PlayerBoard(), bought);
  f.mode->isTest = true;
  f.exec->StartGame();
  f.Frames(2);  // the empty enemy side loses at once
  EXPECT_TRUE(f.mode->PlayerWon());
  // The save must still hold the board as it was bought, so the next level starts with the same
  // units.
  EXPECT_EQ(PlayerSave::PlayerBoard(), bought);
}

TEST_F(GPMergeTest, LevelsPastTheEndOfTheListFightTheLastEntry) {
  f.families.db->glds.clear();
  // Each entry's text is its own index, so the returned string tells which entry was picked: 250
  // falls back to 199, the last.
  for (int i = 0; i < 200; ++i) f.families.db->glds.push_back(std::to_string(i));
  EXPECT_EQ(GPMerge::EnemyBoardFor(0), "0");
  EXPECT_EQ(GPMerge::EnemyBoardFor(199), "199");
  EXPECT_EQ(GPMerge::EnemyBoardFor(250), "199");
  f.families.db->glds.clear();
  EXPECT_EQ(GPMerge::EnemyBoardFor(3), "");
}

TEST_F(GPMergeTest, TheBuyGroupFollowsTheBoardsFullness) {
  auto* group = engine::CreateObject("buyUnitBtnGroup");
  hud->buyUnitBtnGroup = group;
  f.Build(std::string(45, '0').replace(0, 3, "001"), kEmpty);
  EXPECT_TRUE(group->ActiveSelf());
  // One unit plus these fourteen fills all fifteen slots, which hides the group; freeing one slot
  // brings it back.
  for (int i = 0; i < 14; ++i) f.player->AddChampionAtFirstEmptySlot(0);
  EXPECT_FALSE(group->ActiveSelf());
  f.player->RemoveChampionFirstSlot();
  EXPECT_TRUE(group->ActiveSelf());
}

// A tutorial step in progress owns the buy group: the mode leaves the board-full check to it.
// One that has no step running lets the normal game decide.
TEST_F(GPMergeTest, AnActiveTutorialStepTakesOverTheBoardFullCheck) {
  struct Step : GameTutorial {
    bool active = false;
    bool CheckTutorial() override { return active; }
  };
  for (bool active : {false, true}) {
    engine::Engine local;
    FightFixture g(local);
    auto* hud = engine::CreateObject("HUD")->AddComponent<UIManager>();
    auto* group = engine::CreateObject("buyUnitBtnGroup");
    // Starts hidden, and the board has room, so the normal check would show it. If it stays
    // hidden, the mode left it to the tutorial.
    group->SetActive(false);
    hud->buyUnitBtnGroup = group;
    auto* step = engine::CreateObject("Tutorial")->AddComponent<Step>();
    step->active = active;
    // Must be set before Build, since the check under test runs there.
    g.tutorial = step;
    g.Build(std::string(45, '0').replace(0, 3, "001"), kEmpty);
    EXPECT_EQ(group->ActiveSelf(), !active) << active;
  }
}

}  // namespace
