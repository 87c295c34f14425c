/*
 * Plays small fights to check how the merge mode sets up teams, decides a winner, pays for a loss
 * and handles shots and deaths. A test writes both boards as strings, lets the fixture build them,
 * starts the fight through the executor and then steps frames. Unit stats come from family data
 * that tests edit directly; starting hit points are taken when a unit is built, so a change to
 * them has to come before its board is built or read again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/Projectile.h"
#include "game/battle/TrajectoryLinear.h"
#include "game/data/GameFormula.h"
#include "game/ui/UIResult.h"
#include "tests/game/gameplay/FightFixture.h"

namespace {

// Fifteen slots of three characters each, where "000" is an empty slot.
const std::string kEmpty(45, '0');
// Slot k of a board string holding `triple`.
std::string Board(std::initializer_list<std::pair<int, const char*>> slots) {
  // Each code overwrites exactly three characters, so the length stays 45: {10, "001"} fills
  // characters 30 to 32. A code of another length would shift the slots after it.
  std::string s = kEmpty;
  for (auto& [k, t] : slots) s.replace(static_cast<size_t>(3 * k), 3, t);
  return s;
}

class GPMergeBaseTest : public ::testing::Test {
 protected:
  engine::Engine e;
  FightFixture f{e};
};

TEST_F(GPMergeBaseTest, StartNamesTeamsInBoardOrderAndFreezesTheBoards) {
  f.Build(Board({{10, "001"}, {12, "002"}}), Board({{11, "001"}, {13, "101"}}));
  f.exec->StartGame();
  ASSERT_EQ(f.mode->allChamps.size(), 4u);
  // The number after the dash runs on across both teams, player first and each side in slot order,
  // so the enemy's first unit is 2 and not 0.
  const char* names[] = {"T0-0", "T0-1", "T1-2", "T1-3"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.mode->allChamps[i]->GetSceneObject().Name(), names[i]);
  EXPECT_EQ(f.mode->playerChamps[1].Get(), f.player->SlotAt(12)->Unit());
  EXPECT_EQ(f.mode->enemyChamps[1]->teamID, 1);
  // Two enemy units with 100 hit points each.
  EXPECT_EQ(f.mode->TotalEnemyHP(), 200);
  EXPECT_FALSE(f.player->Enabled());
  EXPECT_FALSE(f.player->ChampSlotAt(0)->ground->ActiveSelf());
  EXPECT_TRUE(f.mode->IsGameStared());
  f.exec->StartGame();  // a second press changes nothing
  EXPECT_EQ(f.mode->allChamps.size(), 4u);
  // Still one listener: a second start that subscribed again would make each blow count twice.
  EXPECT_EQ(f.mode->allChamps[3]->onDoAttack.Count(), 1u);
}

TEST_F(GPMergeBaseTest, AnEmptySideEndsTheFightOnTheFirstCheck) {
  struct Case {
    std::string player, enemy;
    bool won;
  } cases[] = {
      {kEmpty, Board({{10, "001"}}), false},
      {Board({{10, "001"}}), kEmpty, true},
      {kEmpty, kEmpty, true},  // both sides empty counts as a win
  };
  for (const auto& c : cases) {
    engine::Engine local;
    FightFixture g(local);
    g.Build(c.player, c.enemy);
    g.exec->StartGame();
    g.Frames(1);
    EXPECT_TRUE(g.mode->FightEnded());
    EXPECT_FALSE(g.mode->IsGameStared());
    // The last case is a win, so an empty enemy side decides the result before an empty player
    // side does.
    EXPECT_EQ(g.mode->PlayerWon(), c.won) << c.player << " vs " << c.enemy;
  }
}

TEST_F(GPMergeBaseTest, AStrongerUnitWinsAndTheSurvivorsDance) {
  f.Build(Board({{12, "003"}}), Board({{12, "001"}}));
  // The arguments are attack type, side and level: melee, player, 3.
  f.families.Data(0, 0, 3)->damage = 40;
  f.exec->StartGame();
  ASSERT_TRUE(f.RunFight());
  EXPECT_TRUE(f.mode->PlayerWon());
  EXPECT_TRUE(f.mode->enemyChamps.empty());
  ASSERT_EQ(f.mode->playerChamps.size(), 1u);
  Champion* winner = f.mode->playerChamps[0].Get();
  EXPECT_TRUE(winner->animator->GetBool(Champion::Anim().victory));
  // The total stops at the foe's 100 hit points, although three blows of 40 would add up to 120.
  EXPECT_EQ(f.mode->DamageDealt(), 100);
}

TEST_F(GPMergeBaseTest, TheResultOpensFourRealSecondsLaterEvenWhilePaused) {
  auto* screens = engine::CreateObject("HUD");
  auto* ui = screens->AddComponent<UIManager>();
  auto* loseObj = engine::CreateObject("loseResult", &screens->GetTransform());
  loseObj->SetActive(false);
  auto* lose = loseObj->AddComponent<UIResult>();
  lose->result = UIResult::ResultType::LOSE;
  lose->getBtn = engine::CreateObject("getBtn", &loseObj->GetTransform())->AddComponent<engine::ui::Button>();
  ui->loseResult = lose;
  // Levels are saved from 0, so this is level 3 to the player.
  PlayerSave::SetCurrentGameLevel(2);
  // The enemy (120 hp, 40 damage) kills the player's unit in three blows and loses 30 hp.
  f.Build(Board({{12, "001"}}), Board({{12, "002"}}));
  f.families.Data(0, 1, 2)->hp = 120;
  f.families.Data(0, 1, 2)->damage = 40;
  // Rebuild the enemy so the new stats are its starting hit points.
  f.enemy->DeserializePositioning(Board({{12, "002"}}));
  f.Frames(2);
  f.exec->StartGame();
  ASSERT_TRUE(f.RunFight());
  ASSERT_FALSE(f.mode->PlayerWon());
  // The total keeps the enemy's starting 120 even though 30 of it is gone, because the reward
  // divides the damage dealt by it.
  EXPECT_EQ(f.mode->TotalEnemyHP(), 120);
  EXPECT_EQ(f.mode->DamageDealt(), 30);
  // With game time stopped, a wait in scaled time would never end. The two steps add up to 3.9 and
  // then 4.1 real seconds, one on each side of the four second pause.
  engine::Time::SetTimeScale(0);
  f.e.Step(engine::FrameDelta{3.9f, 3.9f});
  EXPECT_FALSE(loseObj->ActiveSelf());
  f.e.Step(engine::FrameDelta{0.2f, 0.2f});
  EXPECT_TRUE(loseObj->ActiveSelf());
  // Level 3 earns 640; 30 of 120 hit points removed pays a quarter of it, and Take pays that.
  EXPECT_EQ(lose->EarnBase(), 160);
  // Compared as a difference, so coins already in the save do not matter.
  const int64_t before = PlayerSave::Coin();
  lose->getBtn->Click();
  EXPECT_EQ(PlayerSave::Coin() - before, 160);
}

TEST_F(GPMergeBaseTest, ShotsFlyAndHitOnlyWhenTheTargetIsInRange) {
  bool fired = false;
  engine::ObjectTemplate shot{"Arrow", [&](engine::SceneObject& r) {
                                r.AddComponent<TrajectoryLinear>();
                                r.AddComponent<DealDamageSingleTarget>();
                                r.AddComponent<Projectile>();
                                fired = true;
                              }};
  f.families.projectile = shot;
  f.Build(Board({{10, "101"}}), Board({{10, "001"}}));
  f.families.Data(1, 0, 1)->atkRange = 20;  // in range from the start
  f.families.Data(1, 0, 1)->projectileMoveSpeed = 20;
  // Keeps the archer from shooting by itself, so the one shot in the list below is the one this
  // test releases by hand.
  f.instantStrikes = false;
  f.exec->StartGame();
  f.Frames(1);
  Champion* archer = f.mode->playerChamps[0].Get();
  Champion* target = f.mode->enemyChamps[0].Get();
  // Set when a shot object is built, not when one is released: it is already true here, before
  // FireProjectile is called.
  ASSERT_TRUE(fired);
  ASSERT_EQ(archer->state, Champion::State::ATTACKING);
  archer->FireProjectile();
  ASSERT_EQ(f.mode->allProjectiles.size(), 1u);
  // Stops after 120 frames, so a shot that never lands fails the next check instead of hanging the
  // test.
  for (int i = 0; i < 120 && !f.mode->allProjectiles.empty(); ++i) f.Frames(1);
  EXPECT_TRUE(f.mode->allProjectiles.empty());
  // Exactly one shot's damage is gone from the starting 100.
  EXPECT_EQ(target->currHP, 100 - f.families.Data(1, 0, 1)->damage);
  // The target walks out of range between the blow and the release: nothing is fired.
  target->GetTransform().SetPosition(archer->GetTransform().Position() + glm::vec3(0, 0, 50));
  archer->FireProjectile();
  EXPECT_TRUE(f.mode->allProjectiles.empty());
}

TEST_F(GPMergeBaseTest, ADeathMakesEveryUnitChooseAgain) {
  f.Build(Board({{11, "001"}, {13, "001"}}), Board({{11, "001"}, {13, "001"}}));
  f.instantStrikes = false;
  f.exec->StartGame();
  f.Frames(2);
  Champion* victim = f.mode->enemyChamps[0].Get();
  ASSERT_EQ(victim->onDoAttack.Count(), 1u);
  // Far more than its 100 hit points. The checks below run without a frame in between, so the mode
  // has to drop the victim from its lists and listeners inside this call.
  victim->SufferDamage(1000);
  EXPECT_EQ(victim->onDoAttack.Count(), 0u);  // the mode stops listening to the fallen
  EXPECT_EQ(victim->onFireProjectile.Count(), 0u);
  EXPECT_EQ(f.mode->enemyChamps.size(), 1u);
  EXPECT_EQ(f.mode->allChamps.size(), 3u);
  f.Frames(1);
  // One enemy is left, so both player units must now hold it, including any that had chosen the
  // victim.
  for (auto& r : f.mode->playerChamps) EXPECT_EQ(r->target.Get(), f.mode->enemyChamps[0].Get());
}

}  // namespace
