/*
 * Drives tweens through whole engine frames and checks the values they write, the callbacks they
 * run and the moment they stop. Tests usually create a tween, step the engine by a chosen delta,
 * then read the transform or captured variable back. Many step on well past the end, so that a
 * late write or a second completion would show. Together they cover start timing, delays, killing,
 * target lifetime, loops, failing callbacks and the engine's idle state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenSystem.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Frames longer than the usual delta cap are stepped whole here.
  TweenTest() { engine.GetTime().maximumDeltaTime = 10.f; }
  // Each test gets a fresh engine, and it is built before the constructor body above adjusts its
  // clock.
  Engine engine;
  Transform* NewTransform(const char* name = "t") { return &engine.CreateObject(name)->GetTransform(); }
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
};

TEST_F(TweenTest, MovesLinearlyAndLandsExactlyOnTheEnd) {
  Transform* t = NewTransform();
  int completed = 0;
  Tween::Move(t, {4, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Run(2, 0.25f);
  EXPECT_NEAR(t->Position().x, 2.f, 1e-5f);
  EXPECT_EQ(completed, 0);
  Run(2, 0.25f);
  EXPECT_EQ(t->Position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(completed, 1);
  // Extra frames after the end: completion must not repeat, and the finished tween must have left
  // the system.
  Run(3, 0.25f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.System<TweenSystem>().Count(), 0u);
}

// A behaviour that starts a tween in its first update: the tween counts from that frame.
struct StartsTween : Behaviour {
  // Must be set before the first frame, since the tween writes through it without a null check.
  float* seen = nullptr;
  void OnUpdate() override {
    // Updates run each frame; without this guard every one of them would start another tween.
    if (started) return;
    started = true;
    // The callback holds this, so the behaviour has to outlive the tween.
    Tween::Float(0, 1, 0.5f, [this](float v) { *seen = v; }).SetEase(Ease::Linear);
  }
  bool started = false;
};

TEST_F(TweenTest, TweenMadeDuringUpdateStartsInThatFrame) {
  float seen = -1;
  engine.CreateObject("o")->AddComponent<StartsTween>()->seen = &seen;
  engine.Step(0.25f);  // OnStart + first OnUpdate: the tween writes its start value
  EXPECT_EQ(seen, 0.f);
  // The creation frame counts as time 0, so this frame brings 0.25 s of 0.5, or half way.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(seen, 0.5f);
  engine.Step(0.25f);
  EXPECT_EQ(seen, 1.f);
}

TEST_F(TweenTest, KilledTweenNeverWritesAgain) {
  Transform* t = NewTransform();
  int completed = 0, updates = 0;
  Tween tw = Tween::Move(t, {10, 0, 0}, 1.f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  Run(2, 0.25f);
  tw.Kill();
  glm::vec3 where = t->Position();
  int updatesAtKill = updates;
  // Moves the object somewhere the tween would never put it, so that any later write is visible.
  t->SetPosition({-1, -1, -1});
  Run(8, 0.25f);
  EXPECT_EQ(t->Position(), glm::vec3(-1, -1, -1));
  EXPECT_NE(where.x, 10.f);
  EXPECT_EQ(updates, updatesAtKill);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tw.IsActive());
  tw.Kill(true);  // too late to complete: nothing happens
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(t->Position(), glm::vec3(-1, -1, -1));
}

TEST_F(TweenTest, KillWithCompleteWritesTheEndOnce) {
  Transform* t = NewTransform();
  int completed = 0;
  // Also before it has started (still in its delay): the start is read, then the end written.
  Tween tw = Tween::Scale(t, 3.f, 1.f).SetDelay(5.f).OnComplete([&] { ++completed; });
  engine.Step(0.1f);
  tw.Kill(true);
  EXPECT_EQ(t->LocalScale(), glm::vec3(3));
  EXPECT_EQ(completed, 1);
  t->SetLocalScale(glm::vec3(1));
  // Six more seconds pass the original delay and duration, so a tween that was still alive would
  // overwrite the scale set above.
  Run(3, 2.f);
  EXPECT_EQ(t->LocalScale(), glm::vec3(1));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayedCallOnRealTimeRunsWhileTimeIsFrozen) {
  int real = 0, game = 0;
  Tween::DelayedCall(1.f, [&] { ++real; }, true);
  Tween::DelayedCall(1.f, [&] { ++game; });
  engine.GetTime().timeScale = 0;
  engine.Step(FrameDelta{0.6f, 0.6f});
  EXPECT_EQ(real, 0);
  // Real time is now 1.2 s, past the 1 s delay, while game time has not moved at all.
  engine.Step(FrameDelta{0.6f, 0.6f});
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  engine.GetTime().timeScale = 1;
  engine.Step(FrameDelta{0.3f, 0.3f});
  EXPECT_EQ(game, 0);  // game time only started moving: 0.3 s of 1
  // Game time reaches 4 * 0.3 = 1.2 s, counting the frame above.
  Run(3, 0.3f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, DelayHoldsTheValueAndReadsTheStartWhenItEnds) {
  Transform* t = NewTransform();
  Tween::MoveX(t, 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
  engine.Step(0.25f);
  t->SetPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  // The delay of 0.5 s ends exactly here, so the start value 6 is read and written with no
  // progress yet.
  engine.Step(0.25f);
  EXPECT_EQ(t->Position().x, 6.f);
  engine.Step(0.5f);
  // Half of the way from 6 to 10; a start read at creation would have given 5.
  EXPECT_NEAR(t->Position().x, 8.f, 1e-5f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
  SceneObject* o = engine.CreateObject("o");
  Transform* t = &o->GetTransform();
  struct Probe : Component {};
  Probe* probe = engine.CreateObject("probe")->AddComponent<Probe>();
  int completed = 0, values = 0;
  Tween move = Tween::Move(t, {5, 0, 0}, 1.f).OnComplete([&] { ++completed; });
  // A float tween has no object of its own to follow, so SetLink ties its life to the probe.
  Tween linked = Tween::Float(0, 1, 1.f, [&](float) { ++values; }).SetLink(probe).OnComplete([&] { ++completed; });
  engine.Step(0.25f);
  engine.Destroy(o);
  engine.Destroy(probe);
  engine.Step(0.25f);  // destruction takes effect at the end of this frame
  // Sampled only after the destroying frame, because the tween may still write during it.
  int valuesBefore = values;
  Run(8, 0.25f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(values, valuesBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  move.Kill(true);  // handles to dead tweens stay safe
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillAllForATarget) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  Tween::Move(a, {1, 1, 1}, 1.f);
  Tween::Scale(a, 2.f, 1.f);
  Tween::Move(b, {1, 1, 1}, 1.f);
  // Returns how many tweens it ended, and true makes each write its end value first; b's tween is
  // left running.
  EXPECT_EQ(Tween::KillAll(a, true), 2);
  EXPECT_EQ(a->Position(), glm::vec3(1));
  EXPECT_EQ(a->LocalScale(), glm::vec3(2));
  engine.Step(0.5f);
  EXPECT_EQ(engine.System<TweenSystem>().Count(), 1u);
  EXPECT_GT(b->Position().x, 0.f);
}

TEST_F(TweenTest, AxisTweensOfOneTransformRunTogether) {
  Transform* t = NewTransform();
  Tween::MoveX(t, 2.f, 1.f).SetEase(Ease::Linear);
  Tween::MoveY(t, 4.f, 0.5f).SetEase(Ease::Linear);
  Tween::LocalMoveZ(t, -2.f, 1.f).SetEase(Ease::Linear);
  // The tweens overlap on one position, so each may write only its own axis; writing the whole
  // vector would undo the others. MoveY is already at its end after 0.5 s.
  engine.Step(0.5f);
  EXPECT_NEAR(t->Position().x, 1.f, 1e-5f);
  EXPECT_NEAR(t->Position().y, 4.f, 1e-5f);
  EXPECT_NEAR(t->Position().z, -1.f, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
  Transform* t = NewTransform();
  t->SetEulerAngles({0, 350, 0});
  Tween::Rotate(t, glm::vec3(0, 10, 0), 1.f).SetEase(Ease::Linear);
  engine.Step(0.5f);
  // The short way from 350 to 10 is 20 degrees, so its middle is 0; the long way would pass
  // through 180.
  EXPECT_LT(math::Angle(t->Rotation(), math::Euler(0, 0, 0)), 0.01f);
  engine.Step(0.5f);
  EXPECT_LT(math::Angle(t->Rotation(), math::Euler(0, 10, 0)), 0.01f);
}

TEST_F(TweenTest, LoopsAndEffectsEndWhereTheyShould) {
  Transform* t = NewTransform();
  float v = -1;
  int completed = 0;
  // Two yoyo loops: out and back.
  Tween::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
  // Set before the punch so that it has to return to 2, the scale it started from, and not to a
  // default of 1.
  t->SetLocalScale(glm::vec3(2));
  Tween punch = Tween::PunchScale(t, glm::vec3(0.5f), 1.f);
  Tween shake = Tween::ShakePosition(t, glm::vec3(1), 1.f);
  engine.Step(0.5f);
  EXPECT_NEAR(v, 1.f, 1e-5f);
  // At 0.75 s the second loop is half done on its way back from 1 to 0.
  engine.Step(0.25f);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  EXPECT_NE(t->LocalScale(), glm::vec3(2));
  engine.Step(0.25f);
  EXPECT_EQ(v, 0.f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t->LocalScale(), glm::vec3(2));
  EXPECT_EQ(t->LocalPosition(), glm::vec3(0));
  EXPECT_TRUE(punch.IsComplete());
  EXPECT_TRUE(shake.IsComplete());
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndStopsOnlyThatTween) {
  LogCapture log;
  Log::SetConsole(false);
  float other = 0;
  Tween bad = Tween::Float(0, 1, 1.f, [](float) { throw std::runtime_error("boom"); });
  Tween::Float(0, 1, 1.f, [&](float x) { other = x; }).SetEase(Ease::Linear);
  engine.Step(0.5f);
  // A second frame gives the failed tween a chance to throw again; the count of one shows that it
  // was dropped after the first error.
  engine.Step(0.25f);
  Log::SetConsole(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(log.Count("boom"), 1u);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_NEAR(other, 0.75f, 1e-5f);
}

}  // namespace

// A window may rest after frames nobody kept awake: a tween that ends keeps it awake while it runs,
// an endless one (a pulse) does not, and input does.
TEST_F(TweenTest, FiniteTweensKeepTheEngineAwakeEndlessOnesDoNot) {
  Transform* t = NewTransform();
  Run(1, 0.1f);
  EXPECT_FALSE(engine.KeptAwake());
  // A loop count of -1 repeats without end.
  Tween::Scale(t, 1.2f, 1.f).SetLoops(-1, LoopType::Yoyo);
  Run(3, 0.1f);
  EXPECT_FALSE(engine.KeptAwake());
  Tween::Move(t, {1, 0, 0}, 0.5f);
  Run(1, 0.1f);
  EXPECT_TRUE(engine.KeptAwake());
  // Seven frames of 0.1 s in total outlast the 0.5 s move, so only the endless pulse is still
  // running.
  Run(6, 0.1f);
  EXPECT_FALSE(engine.KeptAwake());
  // The move is only queued here; the next frame takes it in and counts as kept awake.
  engine.GetInput().QueuePointerMove({3, 4});
  Run(1, 0.1f);
  EXPECT_TRUE(engine.KeptAwake());
}
