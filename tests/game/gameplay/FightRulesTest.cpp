// The fight as a player sees it: how often units strike and shoot, what they show, where they
// turn and walk, and what a win or a loss plays and pays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "game/battle/Projectile.h"
#include "game/battle/TrajectoryLinear.h"
#include "game/battle/UnitSound.h"
#include "game/data/GameFormula.h"
#include "game/ui/UIResult.h"
#include "tests/game/gameplay/FightFixture.h"

namespace {

const std::string kEmpty(45, '0');

// `code` ("001" melee 1, "101" ranged 1) at slot `slot` of an empty board.
std::string Board(std::initializer_list<std::pair<int, const char*>> units) {
  std::string b = kEmpty;
  for (auto [slot, code] : units) b.replace(static_cast<size_t>(3 * slot), 3, code);
  return b;
}

class FightRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Units dressed as the game's are: a bar, a level label and a body that the fight switches on.
    for (auto* origin : f.families.origins)
      for (ChampionData* d : origin->upgradeTree) {
        const bool ranged = origin->atkType == ChampionOrigin::Type::Range;
        d->objectTemplate = engine::ObjectTemplate{d->unique_name, [this, d, ranged](engine::SceneObject& r) {
                                                     f.families.BuildUnit(r, d, ranged);
                                                     f.Arm(r, ranged);
                                                     auto* c = r.GetComponent<Champion>();
                                                     c->hpBar = engine::CreateObject("HPBar", &r.GetTransform())
                                                                    ->AddComponent<engine::WorldBar>();
                                                     c->levelLabel = engine::CreateObject("LevelLabel", &r.GetTransform())
                                                                         ->AddComponent<engine::TextLabel3D>();
                                                     auto* body = r.AddComponent<engine::CharacterController>();
                                                     body->SetEnabled(false);
                                                     c->controller = body;
                                                   }};
      }
    // A quick shot: a fifth of a second in the air, half a second of impact before it is free again.
    f.families.projectile = engine::ObjectTemplate{"Shot", [](engine::SceneObject& r) {
                                                     r.AddComponent<TrajectoryLinear>();
                                                     r.AddComponent<DealDamageSingleTarget>();
                                                     auto* p = r.AddComponent<Projectile>();
                                                     p->fixedFlyTime = true;
                                                     p->flyTime = 0.2f;
                                                     p->diposingTime = 0.5f;
                                                   }};
  }
  // Makes every unit of both sides hard to kill, so a fight goes on as long as a test needs.
  void Tough() {
    for (auto* origin : f.families.origins)
      for (ChampionData* d : origin->upgradeTree) d->hp = 1'000'000;
  }
  Champion* At(MergeChamp* board, int slot) { return board->SlotAt(slot)->Unit(); }
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.f / 60.f) e.Step(1.f / 60.f);
  }

  engine::Engine e;
  FightFixture f{e};
};

// Blows and shots counted over game time: one a cooldown (100 / attack speed seconds), and a
// ranged unit keeps shooting because its shots go back to its pool.
TEST_F(FightRulesTest, UnitsHitOncePerCooldownForAsLongAsTheFightLasts) {
  struct Case {
    const char* unit;
    float atkSpeed;
    int hitsIn10s;
  } cases[] = {{"001", 100, 10}, {"001", 200, 20}, {"101", 100, 10}, {"101", 50, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " at " + std::to_string(c.atkSpeed));
    engine::Engine local;
    FightFixture g(local);
    g.families.projectile = f.families.projectile;
    for (auto* origin : g.families.origins)
      for (ChampionData* d : origin->upgradeTree) {
        d->hp = 1'000'000;
        d->atkSpeed = 100;
      }
    const int type = c.unit[0] - '0';
    g.families.Data(type, 0, 1)->atkSpeed = c.atkSpeed;
    // The target never strikes back, so only the player's unit does damage.
    g.families.Data(0, 1, 1)->damage = 0;
    g.Build(Board({{12, c.unit}}), Board({{12, "001"}}));
    g.exec->StartGame();
    for (int i = 0; i < 5 * 60; ++i) local.Step(1.f / 60.f);  // walk into range and settle
    Champion* foe = g.enemy->SlotAt(12)->Unit();
    ASSERT_NE(foe, nullptr);
    const int before = foe->currHP;
    for (int i = 0; i < 10 * 60; ++i) local.Step(1.f / 60.f);
    const int hits = (before - foe->currHP) / g.families.Data(type, 0, 1)->damage;
    EXPECT_NEAR(hits, c.hitsIn10s, 1);
    EXPECT_FALSE(g.mode->FightEnded());
  }
}

TEST_F(FightRulesTest, ActivatedUnitsShowTheirBarsAndSwitchTheirBodiesOn) {
  f.Build(Board({{10, "001"}, {12, "101"}}), Board({{12, "001"}}));
  std::vector<Champion*> units{At(f.player, 10), At(f.player, 12), At(f.enemy, 12)};
  for (Champion* u : units) {
    EXPECT_FALSE(u->hpBar->GetSceneObject().ActiveSelf()) << "no bar before the fight";
    EXPECT_FALSE(u->controller->Enabled());
  }
  f.exec->StartGame();
  f.Frames(1);
  for (Champion* u : units) {
    EXPECT_TRUE(u->hpBar->GetSceneObject().ActiveSelf()) << u->GetSceneObject().Name();
    EXPECT_TRUE(u->controller->Enabled()) << u->GetSceneObject().Name();
  }
}

TEST_F(FightRulesTest, AWalkingUnitTurnsTowardsTheNearestFoeAndSwitchesWhenAnotherComesNearer) {
  Tough();
  // The player's unit in the left column, its first foe in the first right one.
  f.Build(Board({{10, "001"}}), Board({{14, "001"}, {0, "001"}}));
  Champion* me = At(f.player, 10);
  Champion* first = At(f.enemy, 14);
  Champion* other = At(f.enemy, 0);
  f.exec->StartGame();
  f.Frames(30);
  ASSERT_EQ(me->state, Champion::State::SEEKING);
  EXPECT_EQ(me->target.Get(), first);
  EXPECT_TRUE(me->animator->GetBool(Champion::Anim().isMoving)) << "the walk animation plays";
  auto facing = [](Champion* a, Champion* b) {
    glm::vec3 d = b->GetTransform().Position() - a->GetTransform().Position();
    d.y = 0;
    return glm::dot(glm::normalize(d), a->GetTransform().Forward());
  };
  EXPECT_GT(facing(me, first), 0.98f);

  // The other foe is put just ahead of it, still out of reach: the walk turns to it.
  const glm::vec3 at = me->GetTransform().Position();
  other->GetTransform().SetPosition(at + glm::vec3(-1.5f, 0, 1.5f));
  f.Frames(1);
  EXPECT_EQ(me->target.Get(), other);
  EXPECT_LT(facing(me, other), 0.5f) << "a quarter turn away";
  f.Frames(40);
  EXPECT_GT(facing(me, other), 0.98f);
}

// A death sends every unit back to IDLE to look again, but one that still has a living target
// keeps it, even with another foe now nearer.
TEST_F(FightRulesTest, AnotherFoesDeathLeavesAUnitOnItsTarget) {
  Tough();
  for (int type = 0; type < 2; ++type)
    for (ChampionData* d : f.families.origins[static_cast<size_t>(2 + type)]->upgradeTree) d->moveSpeed = 0;
  f.Build(Board({{12, "101"}}), Board({{12, "001"}, {0, "001"}, {4, "001"}}));
  Champion* me = At(f.player, 12);
  Champion* target = At(f.enemy, 12);
  Champion* nearer = At(f.enemy, 4);
  Champion* doomed = At(f.enemy, 0);
  f.exec->StartGame();
  Seconds(6);
  ASSERT_EQ(me->state, Champion::State::ATTACKING);
  ASSERT_EQ(me->target.Get(), target);
  nearer->GetTransform().SetPosition(me->GetTransform().Position() + glm::vec3(2, 0, 0));
  doomed->SufferDamage(10'000'000);
  f.Frames(2);
  EXPECT_EQ(me->target.Get(), target) << "a unit with a living target keeps it";
  EXPECT_EQ(me->state, Champion::State::ATTACKING);
}

TEST_F(FightRulesTest, AFallenUnitLeavesNoBarLabelOrSolidBody) {
  Tough();
  f.Build(Board({{12, "001"}}), Board({{12, "001"}, {13, "001"}}));
  Champion* victim = At(f.enemy, 12);
  victim->SetActiveLevelLabel(true);
  f.exec->StartGame();
  f.Frames(2);
  ASSERT_TRUE(victim->hpBar->GetSceneObject().ActiveSelf());
  victim->SufferDamage(victim->currHP);
  EXPECT_EQ(victim->state, Champion::State::DEAD);
  EXPECT_FALSE(victim->hpBar->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(victim->levelLabel->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(victim->controller->Enabled()) << "the living walk through the fallen";
}

// What the end of a fight plays and what the win screen offers, by level.
TEST_F(FightRulesTest, TheEndPlaysItsSoundAndAWinAtABonusLevelPaysTenTimes) {
  struct Case {
    int level;  // 0-based; shown as level + 1
    bool win;
    bool bonus;
  } cases[] = {{0, true, false}, {1, true, true}, {2, true, false}, {4, true, true}, {4, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Engine local;
    FightFixture g(local);
    g.families.db->winSound = "win";
    g.families.db->loseSound = "lose";
    auto* hudObj = engine::CreateObject("HUD");
    auto* hud = hudObj->AddComponent<UIManager>();
    auto* winObj = engine::CreateObject("winResult", &hudObj->GetTransform());
    winObj->SetActive(false);
    UIResult* win = winObj->AddComponent<UIResult>();
    auto* badge = engine::CreateObject("levelCompleteBonusTxt", &winObj->GetTransform());
    win->levelCompleteBonusTxt = badge;
    hud->winResult = win;
    PlayerSave::SetCurrentGameLevel(c.level);
    // A win: the player's unit against nothing; a loss: nothing against an enemy unit.
    g.Build(c.win ? Board({{12, "001"}}) : kEmpty, c.win ? kEmpty : Board({{12, "001"}}));
    std::vector<std::string> played;
    UnitSound::SetPlayer([&](const std::string& clip, float, engine::Component&) { played.push_back(clip); });
    g.mode->oneshotAudio = engine::CreateObject("oneshot")->AddComponent<UnitSound>();
    g.exec->StartGame();
    for (int i = 0; i < 5 * 60; ++i) local.Step(1.f / 60.f);  // past the pause before the screen
    ASSERT_TRUE(g.mode->FightEnded());
    EXPECT_EQ(played, std::vector<std::string>{c.win ? "win" : "lose"});
    if (!c.win) continue;
    ASSERT_TRUE(winObj->ActiveSelf());
    const int64_t plain = GameFormula::Earning(c.level, false);
    EXPECT_EQ(win->EarnBase(), c.bonus ? 10 * plain : plain);
    EXPECT_EQ(badge->ActiveSelf(), c.bonus) << "the x10 badge";
  }
}

}  // namespace
