#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(Engine& e, const char* name, Transform* parent = nullptr) {
  auto* ps = e.CreateObject(name, parent)->AddComponent<ParticleSystem>();
  ps->lifetime = {1, 1};
  ps->startSpeed = {1, 1};
  return ps;
}

}  // namespace

TEST(ParticleSystem, BurstsLeaveOnTimeAndDieAfterTheirLifetime) {
  Engine e;
  ParticleSystem* ps = MakeSystem(e, "puff");
  ps->bursts = {{0, 12}, {0.5f, 5}};
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 12);  // the time-0 burst is visible in the frame it was played
  e.Step(0.25f);
  EXPECT_EQ(ps->ParticleCount(), 12);
  e.Step(0.25f);
  EXPECT_EQ(ps->ParticleCount(), 17);
  e.Step(0.3f);
  e.Step(0.3f);  // first burst is 1.1 s old
  EXPECT_EQ(ps->ParticleCount(), 5);
  EXPECT_FALSE(ps->IsEmitting());  // duration 1 s, no loop
  e.Step(0.3f);
  e.Step(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, StopEndsEmissionButLiveParticlesFadeOut) {
  Engine e;
  ParticleSystem* ps = MakeSystem(e, "trail");
  ps->loop = true;
  ps->emissionRate = 20;
  ps->Play();
  for (int i = 0; i < 10; ++i) e.Step(0.05f);
  EXPECT_EQ(ps->ParticleCount(), 10);  // 20 per second for 0.5 s
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsAlive());
  int before = ps->ParticleCount();
  float alphaBefore = ps->ColorOf(ps->Particles()[0]).a;
  e.Step(0.3125f);
  e.Step(0.3125f);
  EXPECT_EQ(ps->ParticleCount(), before - 2);  // only ageing from now on: the two oldest die
  EXPECT_LT(ps->ColorOf(ps->Particles()[0]).a, alphaBefore);
  for (int i = 0; i < 3; ++i) e.Step(0.3f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  // Stop with clear drops them at once.
  ps->Play();
  e.Step(0.2f);
  ps->Stop(true, true);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystem, PlayAndStopReachChildEffects) {
  Engine e;
  ParticleSystem* root = MakeSystem(e, "hit");
  root->bursts = {{0, 3}};
  ParticleSystem* child = MakeSystem(e, "sparks", &root->GetTransform());
  child->loop = true;
  child->emissionRate = 10;
  child->bursts = {{0, 4}};
  root->Play();
  EXPECT_EQ(child->ParticleCount(), 4);
  EXPECT_TRUE(child->IsEmitting());
  root->Stop();
  EXPECT_FALSE(child->IsEmitting());
  EXPECT_TRUE(root->IsAlive());  // the children's particles still live
  root->Play(false);
  EXPECT_FALSE(child->IsEmitting());
}

TEST(ParticleSystem, GameTimeScaleFreezesUnlessRealTime) {
  Engine e;
  ParticleSystem* game = MakeSystem(e, "game");
  ParticleSystem* real = MakeSystem(e, "real");
  real->useRealTime = true;
  for (auto* p : {game, real}) {
    p->bursts = {{0, 1}};
    p->Play();
  }
  e.GetTime().timeScale = 0;
  e.Step(FrameDelta{0.5f, 0.5f});
  EXPECT_FLOAT_EQ(game->Particles()[0].age, 0);
  EXPECT_FLOAT_EQ(real->Particles()[0].age, 0.5f);
}

TEST(ParticleSystem, OverLifeCurvesAndGravity) {
  Engine e;
  ParticleSystem* ps = MakeSystem(e, "drop");
  ps->shape = ParticleShape::Point;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->growIn = 0;
  ps->sizeOverLifeEnd = 0;
  ps->startColorA = ps->startColorB = {1, 0.5f, 0, 1};
  ps->colorOverLifeEnd = {1, 1, 1, 0};
  ps->gravity = {0, -10, 0};
  ps->maxParticles = 2;
  ps->Emit(5);
  EXPECT_EQ(ps->ParticleCount(), 2);  // capped
  ps->Simulate(0.5f);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(ps->SizeOf(p), 0.5f, 1e-5f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-5f);
  EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-5f);
  EXPECT_LT(p.position.y, -1.f);
}

// Unseen, a played burst leaves nothing behind however often it plays (nothing would age it);
// once frames are seen again the effect shows from its start.
TEST(ParticleSystem, UnseenPlaysEmitNothingUntilSeen) {
  Engine e;
  e.SetPresenting(false);
  ParticleSystem* ps = MakeSystem(e, "sparks");
  ps->bursts = {{0, 12}};
  for (int i = 0; i < 50; ++i) {
    ps->Play();
    e.Step(0.1f);
  }
  EXPECT_EQ(ps->ParticleCount(), 0);
  e.SetPresenting(true);
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 12);
}
