/*
 * Follows a projectile from launch to reuse: how progress grows in the fixed-time and speed modes,
 * how the aim point follows its target, and what landing and disposal change. The fixture builds
 * units from the test families' templates, and shots from a chosen trajectory type plus a
 * single-target dealer. The flight cases run one engine step, call Init with a target and the
 * shooter's data, then advance by hand with Fly. The later cases call the trajectory maths and the
 * area dealer directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Champion.h"
#include "game/battle/DealDamageAreaOfEffect.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/battle/Projectile.h"
#include "game/battle/TrajectoryArc.h"
#include "game/battle/TrajectoryLinear.h"
#include "game/battle/TrajectoryMath.h"
#include "game/battle/TrajectoryParabola.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

class ProjectileTest : public ::testing::Test {
 protected:
  Champion* Unit(int team, glm::vec3 at) {
    auto* o = engine::Instantiate(fam.Data(0, team, 1)->objectTemplate);
    o->GetTransform().SetPosition(at);
    return o->GetComponent<Champion>();
  }
  template <class Traj>
  Projectile* Shot(glm::vec3 from) {
    auto* o = engine::CreateObject("Shot");
    o->GetTransform().SetPosition(from);
    o->AddComponent<Traj>();
    o->AddComponent<DealDamageSingleTarget>();
    return o->AddComponent<Projectile>();
  }
  // One frame of `dt` game seconds, then one step of the flight.
  float Fly(Projectile* p, float dt) {
    // Move takes no time argument, so the engine step has to come first to set the frame's length.
    // The step alone adds no progress: with flyTime 1, a call with 0.25 returns 0.25, not 0.5.
    e.Step(dt);
    return p->Move();
  }

  // Members are built in this order and destroyed in reverse, so the engine exists before the
  // families that are built on it and outlives them.
  engine::Engine e;
  TestFamilies fam{e};
};

TEST_F(ProjectileTest, FixedFlyTimeArrivesWhenTheSumReachesOne) {
  Champion* foe = Unit(1, {0, 0, 50});
  Projectile* p = Shot<TrajectoryLinear>({0, 0, 0});
  p->fixedFlyTime = true;
  p->flyTime = 1;
  e.Step(0.016f);
  p->Init(foe, *fam.Data(1, 0, 1));
  // With flyTime 1 the progress runs 0.25, 0.5, 0.8, 1.1. This mode leaves the overshoot in, so
  // arrival has to be tested as "1 or more", not as equality.
  EXPECT_FLOAT_EQ(Fly(p, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Fly(p, 0.25f), 0.5f);
  EXPECT_LT(Fly(p, 0.3f), 1.f);
  EXPECT_GE(Fly(p, 0.3f), 1.f);  // may pass 1 on the last frame
}

TEST_F(ProjectileTest, SpeedModeTakesDistanceOverSpeedAndCapsAtOne) {
  Champion* foe = Unit(1, {0, 0, 6});
  Projectile* p = Shot<TrajectoryLinear>({0, 1.2f, 0});  // aim point is exactly 6 units away
  e.Step(0.016f);
  ChampionData shooter;
  shooter.projectileMoveSpeed = 3;
  shooter.damage = 25;
  p->Init(foe, shooter);
  float t = 0, progress = 0;
  // At speed 3 the 6 units take 2 s, about twenty steps of 0.1, and the tolerance of 0.11 allows
  // one step more. The t < 5 bound ends the loop if progress stalls.
  while (progress < 1 && t < 5) {
    progress = Fly(p, 0.1f);
    t += 0.1f;
  }
  EXPECT_NEAR(t, 2.f, 0.11f);
  EXPECT_FLOAT_EQ(progress, 1.f);
  // A further step after arrival still returns 1, unlike the fixed-time mode, so the shot rests on
  // the aim point instead of passing it.
  EXPECT_FLOAT_EQ(Fly(p, 0.1f), 1.f);
  EXPECT_NEAR(glm::distance(p->GetTransform().Position(), glm::vec3(0, 1.2f, 6)), 0.f, 1e-4f);
  p->DoDamage();
  EXPECT_EQ(foe->currHP, foe->soData->hp - 25);
}

TEST_F(ProjectileTest, HomesOnALivingTargetAndFreezesOnADeadOne) {
  Champion* foe = Unit(1, {0, 0, 10});
  Projectile* p = Shot<TrajectoryLinear>({0, 0, 0});
  e.Step(0.016f);
  p->Init(foe, *fam.Data(1, 0, 1));
  foe->GetTransform().SetPosition({2, 0, 10});
  Fly(p, 0.1f);
  EXPECT_EQ(p->destination, glm::vec3(2, 1.2f, 10));
  // The moves on either side of this blow tell the two states apart: x = 2 was taken while the
  // unit lived, x = 5 comes after its death and must not reach destination.
  foe->SufferDamage(1000);
  foe->GetTransform().SetPosition({5, 0, 10});
  Fly(p, 0.1f);
  EXPECT_EQ(p->destination, glm::vec3(2, 1.2f, 10));
  // Landing on a dead target deals nothing and raises nothing.
  int events = 0;
  foe->onSufferDamage.Add([&](Champion*, int) { ++events; });
  const int hp = foe->currHP;
  p->DoDamage();
  EXPECT_EQ(foe->currHP, hp);
  EXPECT_EQ(events, 0);
}

TEST_F(ProjectileTest, LaunchAtTheAimPointArrivesAtOnce) {
  // The aim point sits 1.2 above the unit, here exactly at the shot's start. The distance is 0,
  // and the first Move has to return 1.
  Champion* foe = Unit(1, {0, -1.2f, 0});
  Projectile* p = Shot<TrajectoryLinear>({0, 0, 0});
  e.Step(0.016f);
  p->Init(foe, *fam.Data(1, 0, 1));
  EXPECT_FLOAT_EQ(Fly(p, 0.016f), 1.f);
}

TEST_F(ProjectileTest, DisposeLingersOnRealTimeThenFreesThePoolSlot) {
  Champion* foe = Unit(1, {0, 0, 3});
  Projectile* p = Shot<TrajectoryLinear>({0, 0, 0});
  auto* model = engine::CreateObject("Body", &p->GetTransform());
  p->model = model;
  auto* trail = engine::CreateObject("Trail", &p->GetTransform())->AddComponent<engine::ParticleSystem>();
  auto* impact = engine::CreateObject("Impact", &p->GetTransform())->AddComponent<engine::ParticleSystem>();
  p->trailVFX = trail;
  p->impactVFX = impact;
  p->GetSceneObject().SetActive(false);
  p->GetSceneObject().SetActive(true);  // handed out by the pool: the trail streams
  e.Step(0.016f);
  EXPECT_TRUE(trail->IsEmitting());
  EXPECT_FALSE(impact->IsEmitting());
  p->Init(foe, *fam.Data(1, 0, 1));
  p->Dispose();
  EXPECT_FALSE(model->ActiveSelf());
  EXPECT_FALSE(trail->IsEmitting()) << "the trail stops at the impact";
  EXPECT_TRUE(impact->IsEmitting());
  engine::Time::SetTimeScale(0);
  // The linger goes on while game time stands still: the shot is active after 0.3 s and gone after
  // 0.55 s in total, so the end lies between the two.
  e.Step(engine::FrameDelta{0.3f, 0.3f});
  EXPECT_EQ(p->Move(), 0.f);
  EXPECT_TRUE(p->GetSceneObject().ActiveSelf());
  e.Step(engine::FrameDelta{0.25f, 0.25f});
  EXPECT_FALSE(p->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(p->IsDisposing());
  engine::Time::SetTimeScale(1);
  p->GetSceneObject().SetActive(true);  // taken from the pool again
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_TRUE(trail->IsEmitting());
}

TEST_F(ProjectileTest, PooledProjectileLeavesItsUnitOnFirstUse) {
  auto* unit = engine::CreateObject("Unit");
  unit->GetTransform().SetPosition({4, 0, 0});
  auto* o = engine::CreateObject("Shot", &unit->GetTransform());
  auto* p = o->AddComponent<Projectile>();
  // Switched off before its first frame, the shot is still a child of the unit when it wakes.
  // Detaching must keep the world position (4, 0, 0), which it had only through its parent.
  o->SetActive(false);
  e.Step(0.016f);
  o->SetActive(true);
  e.Step(0.016f);
  EXPECT_EQ(o->GetTransform().Parent(), nullptr);
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(p->Trajectory(), nullptr);
  EXPECT_EQ(p->DealDamage(), nullptr);
  p->DoDamage();  // no dealer: lands without damage
}

TEST_F(ProjectileTest, TrajectoriesAtTheirEdges) {
  const glm::vec3 a(0, 1, 0), b(0, 1, 2.9f), c(0, 1, 3);
  // Linear clamps t.
  EXPECT_EQ(TrajectoryMath::Linear(a, c, 1.2f), c);
  EXPECT_EQ(TrajectoryMath::Linear(a, c, -0.5f), a);
  // Parabola: short shots stay at the higher end's height, from 3 units on they rise `height`.
  EXPECT_FLOAT_EQ(TrajectoryMath::ParabolaPeak(a, b, 2, 3), 1.f);
  // The peak is the higher end plus the height: 1 + 2 = 3 here, and 4 + 2 = 6 on the next line.
  EXPECT_FLOAT_EQ(TrajectoryMath::ParabolaPeak(a, c, 2, 3), 3.f);
  EXPECT_FLOAT_EQ(TrajectoryMath::ParabolaPeak({0, 0, 0}, {0, 4, 10}, 2, 3), 6.f);
  EXPECT_FLOAT_EQ(TrajectoryMath::Parabola(a, c, 3, 0.5f).y, 3.f);
  EXPECT_NEAR(glm::distance(TrajectoryMath::Parabola(a, c, 3, 1.f), c), 0.f, 1e-5f);
  EXPECT_EQ(TrajectoryMath::Parabola(a, c, 3, 0.f), a);
  // Arc ends at its ends, whatever the bend.
  const glm::vec3 bend(5, 5, 5);
  EXPECT_EQ(TrajectoryMath::Arc(a, bend, c, 0), a);
  EXPECT_NEAR(glm::distance(TrajectoryMath::Arc(a, bend, c, 1), c), 0.f, 1e-5f);
}

TEST_F(ProjectileTest, TrajectoryComponentsPlaceAndTurnTheProjectile) {
  Champion* foe = Unit(1, {10, -1.2f, 0});
  Projectile* lin = Shot<TrajectoryLinear>({0, 0, 0});
  Projectile* par = Shot<TrajectoryParabola>({0, 0, 0});
  Projectile* arc = Shot<TrajectoryArc>({100, 0, 0});
  Champion* farFoe = Unit(1, {110, -1.2f, 0});
  e.Step(0.016f);
  lin->Init(foe, *fam.Data(1, 0, 1));
  par->Init(foe, *fam.Data(1, 0, 1));
  arc->Init(farFoe, *fam.Data(1, 0, 1));
  // DoMove gets the startPos and destination that Init has set, so half-way is checked without a
  // flight: x = 5 on the line, y = 2 on the parabola, whose ends are both at 0.
  lin->Trajectory()->DoMove(lin->startPos, lin->destination, 0.5f);
  EXPECT_NEAR(glm::distance(lin->GetTransform().Position(), glm::vec3(5, 0, 0)), 0.f, 1e-5f);
  EXPECT_NEAR(lin->GetTransform().Forward().x, 1.f, 1e-5f);
  par->Trajectory()->DoMove(par->startPos, par->destination, 0.5f);
  EXPECT_FLOAT_EQ(par->GetTransform().Position().y, 2.f);
  // The bend lies over mid-field (near the origin), wherever the shot starts: up to 0.3 of the
  // flight along it, up to the range up and to either side.
  auto* t = dynamic_cast<TrajectoryArc*>(arc->Trajectory());
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 20; ++i) {
    arc->Init(farFoe, *fam.Data(1, 0, 1));
    const glm::vec3 d = t->ControlPoint();
    EXPECT_GE(d.x, -t->outerRange);
    EXPECT_LE(d.x, 0.3f * 10 + t->outerRange);
    EXPECT_GE(d.y, 0.f);
    EXPECT_LE(d.y, 0.3f * (-1.2f + 1.5f) + t->outerRange);
    EXPECT_NEAR(d.z, 0.f, 1e-4f);
  }
}

TEST_F(ProjectileTest, AreaDealerDealsNothing) {
  Champion* foe = Unit(1, {0, 0, 0});
  e.Step(0.016f);
  auto* aoe = engine::CreateObject("Blast")->AddComponent<DealDamageAreaOfEffect>();
  aoe->DealDamage(foe, 50);
  EXPECT_EQ(foe->currHP, foe->soData->hp);
}

}  // namespace
