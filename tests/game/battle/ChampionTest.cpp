/*
 * Units are spawned from the fixture's data, stepped one frame where a test needs hit points,
 * label and projectile pool set up, and then driven by direct calls. The results are read from
 * unit state, event counts, animator triggers and the bar. No battle mode runs, so targets,
 * strikes and activation happen only when a test asks for them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/WorldBar.h"
#include "game/battle/Champion.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/battle/Projectile.h"
#include "game/framework/Utility.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

class ChampionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigning this after fam is built is early enough, because BuildUnit reads it when a unit is
    // instantiated.
    fam.projectile = engine::ObjectTemplate{"Arrow", [](engine::SceneObject& root) {
                                              auto* p = root.AddComponent<Projectile>();
                                              p->diposingTime = 0.5f;
                                              root.AddComponent<DealDamageSingleTarget>();
                                            }};
  }
  // Type 0 is melee and 1 ranged; team 0 is the player and 1 the enemy. The unit template has no
  // bar, so one is attached here, before the first frame is stepped.
  Champion* Spawn(int type, int team, int level, glm::vec3 at = {0, 0, 0}) {
    auto* o = engine::Instantiate(fam.Data(type, team, level)->objectTemplate);
    o->GetTransform().SetPosition(at);
    auto* c = o->GetComponent<Champion>();
    auto* barObj = engine::CreateObject("HPBar", &o->GetTransform());
    c->hpBar = barObj->AddComponent<engine::WorldBar>();
    return c;
  }
  void Frame() { e.Step(0.016f); }

  // Must stay declared before fam, whose initialiser registers content with it; members are built
  // in declaration order and destroyed in reverse.
  engine::Engine e;
  TestFamilies fam{e};
};

TEST_F(ChampionTest, LevelsFollowTheFamilyChain) {
  struct Case {
    int level;
    bool canUpgrade;  // true means: at the top, no further upgrade
  } cases[] = {{1, false}, {3, false}, {11, false}, {12, true}};
  // Level 11 is the last with a successor and 12 the top, so the pair pins the exact step at which
  // the flag flips.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    Champion* c = Spawn(0, 0, k.level);
    EXPECT_EQ(c->Level(), k.level);
    EXPECT_EQ(c->CanUpgrade(), k.canUpgrade);
  }
  // Data outside its family's chain counts as the chain's length.
  ChampionData stray;
  stray.origin = fam.origins[0];
  Champion* c = Spawn(0, 0, 1);
  // The swap alone must change the answer from 1 to 12, so the level has to come from the current
  // data and not from a value kept at spawn.
  c->soData = &stray;
  EXPECT_EQ(c->Level(), TestFamilies::kLevels);
}

TEST_F(ChampionTest, FirstFrameSetsHPLabelAndPool) {
  EXPECT_EQ(Champion::ProjectilePoolSize(0.5f, 100), 2);
  EXPECT_EQ(Champion::ProjectilePoolSize(0.5f, 200), 4);
  EXPECT_EQ(Champion::ProjectilePoolSize(0.9f, 100), 2);  // exactly two cooldowns stays two
  // Converting a float beyond int's range is undefined, so the cap has to apply before the
  // conversion. The next value lies just under float's maximum, where further scaling can reach
  // infinity.
  EXPECT_EQ(Champion::ProjectilePoolSize(0.5f, 1.3e11f), Champion::kMaxProjectilePool);  // no int overflow
  EXPECT_EQ(Champion::ProjectilePoolSize(0.5f, 3.4e38f), Champion::kMaxProjectilePool);
  // Set before the spawn, as the pool is sized from the data on the first frame. Together with the
  // projectile's 0.5 it gives the pool of 4 checked above.
  fam.Data(1, 0, 2)->atkSpeed = 200;
  Champion* archer = Spawn(1, 0, 2);
  Champion* knight = Spawn(0, 0, 1);
  Frame();
  EXPECT_EQ(archer->currHP, archer->soData->hp);
  EXPECT_EQ(archer->projectilePool.size(), 4u);
  EXPECT_TRUE(knight->projectilePool.empty());
  for (auto& p : archer->projectilePool) EXPECT_FALSE(p->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(archer->hpBar->GetSceneObject().ActiveSelf());
  // Asking is enough to make a projectile busy: four calls drain the pool without firing anything,
  // and the fifth gets null instead of a reused one.
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(archer->GetProjectileFromPool(), nullptr);
  EXPECT_EQ(archer->GetProjectileFromPool(), nullptr);  // every projectile busy
}

TEST_F(ChampionTest, TargetingPrefersNearestLivingEarlierOnTies) {
  Champion* me = Spawn(0, 0, 1, {0, 0, 0});
  Champion* deadNear = Spawn(0, 1, 1, {0, 0, 1});
  Champion* left = Spawn(0, 1, 1, {-3, 0, 0});
  Champion* right = Spawn(0, 1, 1, {3, 0, 0});
  Frame();
  // The state is written directly, so no death event runs. At distance 1 this unit would beat the
  // two at distance 3 if the dead were not skipped.
  deadNear->state = Champion::State::DEAD;
  // Left and right are both 3 away, so only their order in the list can decide; the second call
  // swaps them and expects the other one.
  me->FindTargetInList({deadNear, right, left});
  EXPECT_EQ(me->target.Get(), right);
  me->FindTargetInList({deadNear, left, right});
  EXPECT_EQ(me->target.Get(), left);
  // Re-targeting watches only the new target.
  EXPECT_EQ(left->onDead.Count(), 1u);
  EXPECT_EQ(right->onDead.Count(), 0u);
  // A list with nobody alive must clear the old target and also drop the subscription to its
  // death.
  me->FindTargetInList({deadNear});
  EXPECT_EQ(me->target.Get(), nullptr);
  EXPECT_EQ(left->onDead.Count(), 0u);
}

// A unit's remembered turn gives the plain turn's rotation bit for bit, frame after frame: while
// the target stands (the turn settles and repeats), when it moves, and when the unit is turned
// from outside.
TEST_F(ChampionTest, FacingTurnsExactlyAsThePlainTurn) {
  Champion* me = Spawn(0, 0, 1, {0, 0, 0});
  Champion* foe = Spawn(0, 1, 1, {2, 0, 3});
  engine::SceneObject* twin = engine::CreateObject("Twin");
  Frame();
  me->SetTarget(foe);
  // Float comparison treats 0 and -0 as equal, so the raw bit patterns are compared to catch even
  // that difference.
  auto bits = [](const glm::quat& q) {
    std::array<uint32_t, 4> b;
    std::memcpy(b.data(), &q, sizeof q);
    return b;
  };
  // Frames 0 to 149 let the turn settle, 150 makes the target jump, 250 to 299 drift it 50 times
  // 0.05, from x -4 to -1.5, and 350 turns both objects from outside. A remembered turn that
  // missed any of these changes would part from the twin.
  for (int i = 0; i < 400; ++i) {
    if (i == 150) foe->GetTransform().SetPosition({-4, 0, 1});
    if (i >= 250 && i < 300) foe->GetTransform().Translate({0.05f, 0, 0});
    if (i == 350) {
      me->GetTransform().SetEulerAngles({0, 90, 0});
      twin->GetTransform().SetEulerAngles({0, 90, 0});
    }
    Frame();
    me->DoFacing();
    Orbex::Utility::LookAtDirection(twin->GetTransform(),
                                    foe->GetTransform().Position() - twin->GetTransform().Position(),
                                    Champion::kRotateSpeed);
    ASSERT_EQ(bits(me->GetTransform().Rotation()), bits(twin->GetTransform().Rotation())) << "frame " << i;
  }
}

TEST_F(ChampionTest, TargetDeathSendsTheUnitIdle) {
  Champion* me = Spawn(0, 0, 1);
  Champion* foe = Spawn(0, 1, 1, {0, 0, 0.5f});
  Champion* other = Spawn(0, 1, 1, {0, 0, 4});
  Frame();
  // The foe stands 0.5 away and the other opponent 4, so the foe becomes the target whose death is
  // watched.
  me->FindTargetInList({foe, other});
  me->StartAttack();
  other->SufferDamage(1000);  // another opponent's death changes nothing here
  EXPECT_EQ(me->state, Champion::State::ATTACKING);
  EXPECT_EQ(me->target.Get(), foe);
  foe->SufferDamage(1000);
  EXPECT_EQ(me->state, Champion::State::IDLE);
  EXPECT_EQ(me->target.Get(), nullptr);

  // A fallen unit stays DEAD when its old target dies afterwards, so a late hit kills nothing.
  Champion* fallen = Spawn(0, 0, 1);
  Champion* survivor = Spawn(0, 1, 1, {0, 0, 2});
  Frame();
  fallen->FindTargetInList({survivor});
  fallen->SufferDamage(1000);
  int deaths = 0;
  // Added after the first death, so a count of 0 means that neither the old target's death nor the
  // late hit raised another.
  fallen->onDead.Add([&](Champion*) { ++deaths; });
  survivor->SufferDamage(1000);
  EXPECT_EQ(fallen->state, Champion::State::DEAD);
  EXPECT_EQ(fallen->target.Get(), nullptr);
  fallen->SufferDamage(1000);
  EXPECT_EQ(deaths, 0);
}

TEST_F(ChampionTest, LethalHitsAndTheSecondLethalHit) {
  Champion* c = Spawn(0, 0, 1);
  Frame();
  std::vector<std::string> events;
  c->onDead.Add([&](Champion*) { events.push_back("dead"); });
  c->onSufferDamage.Add([&](Champion*, int amount) { events.push_back("damage " + std::to_string(amount)); });
  // The unit starts with 100 hit points: 40 leaves 60 and a fill of 0.6, 60 leaves 0, and a
  // further 30 leaves -30 and a fill of -0.3.
  EXPECT_FLOAT_EQ(c->SufferDamage(40), 60.f);
  EXPECT_FLOAT_EQ(c->hpBar->fill, 0.6f);
  EXPECT_FLOAT_EQ(c->SufferDamage(60), 0.f);  // exactly the remaining hit points
  EXPECT_EQ(c->state, Champion::State::DEAD);
  EXPECT_EQ(c->animator->TriggerCount(Champion::Anim().dead), 1);
  EXPECT_FLOAT_EQ(c->SufferDamage(30), -30.f);  // not clamped, no second death
  EXPECT_FLOAT_EQ(c->hpBar->fill, -0.3f);
  // On the lethal hit the death event comes before the damage event of the same call, so damage
  // listeners already see a dead unit.
  EXPECT_EQ(events, (std::vector<std::string>{"damage 40", "dead", "damage 60", "damage 30"}));
  EXPECT_EQ(c->animator->TriggerCount(Champion::Anim().dead), 1);
}

TEST_F(ChampionTest, BlowsCycleTheAttackStyles) {
  Champion* c = Spawn(0, 0, 1);
  std::vector<float> styles;
  // The sink sees every float sent to the animator, so the id filter keeps only the attack style.
  c->animator->sink.setFloat = [&](int id, float v) {
    if (id == Champion::Anim().attackStyle) styles.push_back(v);
  };
  for (int i = 0; i < 5; ++i) {
    // Time moves between blows, so the last blow's time can be told from the earlier ones.
    e.Step(0.25f);
    c->DealBlow();
  }
  EXPECT_EQ(styles, (std::vector<float>{0, 1, 2, 0, 1}));
  EXPECT_EQ(c->animator->TriggerCount(Champion::Anim().attack), 5);
  EXPECT_FLOAT_EQ(c->lastBlowTime, static_cast<float>(e.GetTime().time));
}

TEST_F(ChampionTest, StrikeOfAShooterShowsOnlyTheImpactOnTheTarget) {
  Champion* archer = Spawn(1, 0, 1);
  Champion* foe = Spawn(0, 1, 1, {0, 0, 3});
  Frame();
  int strikes = 0;
  archer->onDoAttack.Add([&](Champion* c) { strikes += c == archer; });
  archer->FindTargetInList({foe});
  archer->animEvent->DoAttack();  // the hit frame of the attack clip
  EXPECT_EQ(strikes, 1);
  // The shot takes the pool's first slot and does not fly: it appears at the target already
  // disposing, which leaves the impact alone to be seen.
  Projectile* p = archer->projectilePool[0].Get();
  EXPECT_TRUE(p->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(p->IsDisposing());
  EXPECT_EQ(p->GetTransform().Position(), foe->GetTransform().Position());
  EXPECT_EQ(foe->currHP, foe->soData->hp);  // damage is the battle mode's business
}

TEST_F(ChampionTest, ActivationVictoryAndDeathPresentation) {
  Champion* c = Spawn(0, 1, 1);
  auto* back = engine::CreateObject("Back", &c->GetTransform());
  auto* hand = engine::CreateObject("Hand", &c->GetTransform());
  // Both weapons are assigned before the first frame, since that frame is what shows the one on
  // the back and hides the one in the hand.
  c->weaponOnBack = back;
  c->weaponOnHand = hand;
  Frame();
  EXPECT_TRUE(back->ActiveSelf());
  EXPECT_FALSE(hand->ActiveSelf());
  int activated = 0;
  c->onActivate.Add([&](Champion*) { ++activated; });
  // The team must be set before activation, which picks the bar's colour from it.
  c->teamID = 1;
  c->Activate();
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(c->hpBar->fillColor, fam.db->enemyHPColor);
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_FALSE(back->ActiveSelf());
  // Victory undoes part of the activation: the weapon returns to the back, and the unit turns to a
  // yaw of 180 degrees.
  c->DanceVictory();
  EXPECT_TRUE(c->animator->GetBool(Champion::Anim().victory));
  EXPECT_TRUE(back->ActiveSelf());
  EXPECT_NEAR(c->GetTransform().EulerAngles().y, 180.f, 1e-3f);

  Champion* fallen = Spawn(0, 0, 1);
  Frame();
  // Dying first must make the dance a no-op, or a fallen unit would be animated as a winner.
  fallen->Die();
  fallen->DanceVictory();
  EXPECT_FALSE(fallen->animator->GetBool(Champion::Anim().victory));
}

}  // namespace
