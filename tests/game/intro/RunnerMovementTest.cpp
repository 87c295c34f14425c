/*
 * Tests the road, the steering that moves a container along it, and the follower that copies a
 * target's sideways position. The movement cases share one straight track and feed queued pointer
 * or key input through engine steps, then read the distance run, the container's position and the
 * body's local x. Speeds, distances and the screen width are round numbers, so the expected values
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "game/intro/CopyMovement.h"
#include "game/intro/MovementControl.h"
#include "game/intro/Road.h"

namespace {

constexpr float kDt = 1.f / 60;

// A 50-unit road along +z, a container on it and the steering body inside, on a 1000 px screen.
struct Track {
  engine::Engine e;
  Road* road = nullptr;
  MovementControl* mc = nullptr;
  engine::Transform* container = nullptr;
  engine::Transform* body = nullptr;
  int ends = 0;

  // The closing step runs the hooks and may already move the container, so a case that measures
  // from the start of the road sets the distance itself.
  explicit Track(float speed = 10, float sensitive = 4, float limitX = 3) {
    engine::Screen::SetSize(1000, 1000);
    Build(speed, sensitive, limitX);
    e.Step(kDt);  // hooks run
  }
  // Fields first, hooks after, as a scene builder does.
  void Build(float speed, float sensitive, float limitX) {
    engine::Engine::BuildScope scope(e);
    auto* start = e.CreateObject("Start");
    auto* end = e.CreateObject("End");
    end->GetTransform().SetPosition({0, 0, 50});
    auto* roadObj = e.CreateObject("Road");
    road = roadObj->AddComponent<Road>();
    road->startPoint = &start->GetTransform();
    road->endPoint = &end->GetTransform();
    container = &e.CreateObject("Container")->GetTransform();
    body = &e.CreateObject("VirtualBody", container)->GetTransform();
    mc = container->GetSceneObject().AddComponent<MovementControl>();
    mc->forwardMovementSpeed = speed;
    mc->sensitive = sensitive;
    mc->limitX = limitX;
    mc->roadTrack = road;
    mc->trackContainer = container;
    mc->virtualBody = body;
    mc->onTrackEnd.Add([this] { ++ends; });
  }
  // The move is queued ahead of the button so that the press lands at x. Press and MoveTo each use
  // up one frame.
  void Press(float x) {
    e.GetInput().QueuePointerMove({x, 500});
    e.GetInput().QueueButton(0, true);
    e.Step(kDt);
  }
  void MoveTo(float x) {
    e.GetInput().QueuePointerMove({x, 500});
    e.Step(kDt);
  }
};

TEST(RoadTest, SamplesClampToTheEnds) {
  Track t;
  EXPECT_FLOAT_EQ(t.road->Length(), 50.f);
  struct Case { float dist; float z; } cases[] = {{-5, 0}, {0, 0}, {20, 20}, {50, 50}, {80, 50}};
  for (const Case& c : cases) {
    const Road::Sample s = t.road->GetSampleAtDistance(c.dist);
    EXPECT_FLOAT_EQ(s.Location.z, c.z) << c.dist;
    // The road runs straight along +z, so its rotation is the identity, whose w is 1.
    EXPECT_FLOAT_EQ(s.Rotation.w, 1.f);
  }
}

TEST(MovementControlTest, EndEventFiresOnceWhenTheRoadIsDoneAndTheContainerStopsShort) {
  Track t;
  t.mc->moved = 0;
  int frames = 0;
  float furthest = 0;
  // 50 units at 10 units a second take 5 s, or 300 frames; the cap is twice that.
  while (t.ends == 0 && frames < 600) {
    t.e.Step(kDt);
    ++frames;
    furthest = std::max(furthest, t.container->Position().z);
  }
  EXPECT_EQ(t.ends, 1);
  EXPECT_NEAR(frames * kDt, 5.f, 2 * kDt);
  EXPECT_GE(t.mc->moved, 50.f);
  // The distance run goes on to 50, but the container is held 0.1 short of the road's end.
  EXPECT_LE(furthest, 49.9f + 1e-4f);
  // Further frames past the end must not raise the event again.
  for (int i = 0; i < 30; ++i) t.e.Step(kDt);
  EXPECT_EQ(t.ends, 1);
}

TEST(MovementControlTest, AnyLockFreezesTheRun) {
  Track t;
  t.mc->controllable.Lock("WaitForInput");
  const float before = t.mc->moved;
  t.Press(100);
  t.MoveTo(900);
  for (int i = 0; i < 30; ++i) t.e.Step(kDt);
  EXPECT_EQ(t.mc->moved, before);
  EXPECT_EQ(t.body->LocalPosition().x, 0.f);
  t.mc->controllable.Unlock("WaitForInput");
  t.e.Step(kDt);
  EXPECT_GT(t.mc->moved, before);
}

TEST(MovementControlTest, DragSteersBySensitivityWithinTheLimit) {
  // Zero forward speed leaves steering as the only movement.
  Track t(0, 4, 3);
  t.Press(500);
  EXPECT_EQ(t.body->LocalPosition().x, 0.f);  // the press itself moves nothing
  t.MoveTo(1000);                              // half the screen to the right
  // A drag moves the body by its share of the screen width times the sensitivity: 500 of 1000 px
  // times 4 is 2 units. Another 500 px would give 4, which the limit cuts to 3.
  EXPECT_NEAR(t.body->LocalPosition().x, 2.f, 1e-5);
  t.MoveTo(1500);
  EXPECT_NEAR(t.body->LocalPosition().x, 3.f, 1e-5);  // clamped at limitX
  t.e.GetInput().QueueButton(0, false);
  t.MoveTo(0);
  EXPECT_NEAR(t.body->LocalPosition().x, 3.f, 1e-5);  // released: the pointer is free
  // A new press far away starts a new drag from there.
  t.Press(200);
  EXPECT_NEAR(t.body->LocalPosition().x, 3.f, 1e-5);
  t.MoveTo(0);
  // 200 px to the left is 0.2 of the screen times 4, so 0.8 back from 3. The distance dragged past
  // the limit is not remembered; otherwise the body would still be at 3.
  EXPECT_NEAR(t.body->LocalPosition().x, 2.2f, 1e-5);
}

TEST(MovementControlTest, ArrowKeysSteerToo) {
  Track t(0);
  t.e.GetInput().QueueKey("left", true);
  for (int i = 0; i < 30; ++i) t.e.Step(kDt);
  EXPECT_LT(t.body->LocalPosition().x, -1.f);
  EXPECT_GE(t.body->LocalPosition().x, -t.mc->limitX);
}

TEST(MovementControlTest, BackwardingTweensBackThenCallsOnceAndIgnoresASecondCall) {
  Track t;
  t.mc->controllable.Lock("WaitForInput");  // the tween runs while locked
  t.mc->moved = 30;
  int done = 0, second = 0;
  // Going back 100 from 30 ends at 0, the start of the road, and not at -70.
  t.mc->DoBackwarding(100, 1, [&] { ++done; });
  // If this call were accepted, its 0.1 s tween would be over long before the check at half a
  // second.
  t.mc->DoBackwarding(5, 0.1f, [&] { ++second; });
  for (int i = 0; i < 30; ++i) t.e.Step(kDt);
  EXPECT_TRUE(t.mc->IsBackward());
  EXPECT_GT(t.mc->moved, 0.f);
  EXPECT_LT(t.mc->moved, 30.f);
  // 70 frames in all are 1.17 s, past the 1 s tween, so the callback has had its chance to run,
  // and to run twice.
  for (int i = 0; i < 40; ++i) t.e.Step(kDt);
  EXPECT_FALSE(t.mc->IsBackward());
  EXPECT_FLOAT_EQ(t.mc->moved, 0.f);
  EXPECT_NEAR(t.container->Position().z, 0.f, 1e-4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(second, 0);
}

TEST(MovementControlTest, BackwardingHoldsTheForwardRunAndSteering) {
  Track t;
  t.mc->moved = 30;
  // A null callback is allowed.
  t.mc->DoBackwarding(10, 1, nullptr);
  t.Press(500);
  t.MoveTo(1000);
  EXPECT_EQ(t.body->LocalPosition().x, 0.f);
  float during = t.mc->moved;
  // The previous value is kept from frame to frame, so even a single forward step during the tween
  // is caught.
  for (int i = 0; i < 70 && t.mc->IsBackward(); ++i) {
    EXPECT_LE(t.mc->moved, during);  // never forward while it runs
    during = t.mc->moved;
    t.e.Step(kDt);
  }
  EXPECT_FALSE(t.mc->IsBackward());
  EXPECT_NEAR(t.mc->moved, 20.f, 1e-4);
  t.e.Step(kDt);
  EXPECT_NEAR(t.mc->moved, 20.f + 10.f * kDt, 1e-4);  // forward again afterwards
}

TEST(CopyMovementTest, ReachesTheTargetAtItsSpeedWithoutOvershoot) {
  engine::Engine e;
  auto* parent = e.CreateObject("Container");
  auto* target = e.CreateObject("Target", &parent->GetTransform());
  auto* body = e.CreateObject("Body", &parent->GetTransform());
  auto* cm = body->AddComponent<CopyMovement>();
  cm->target = &target->GetTransform();
  cm->horizontalMovementSpeed = 5;
  cm->limit = 10;
  // 1.9 is no whole number of steps: the last one must stop on it.
  target->GetTransform().SetLocalPosition({1.9f, 0, 0});
  e.Step(kDt);  // start frame moves already
  int frames = 1;
  // At 5 units a second a frame covers 0.083 units, so 1.9 units take 22.8 steps. The 23rd has to
  // be cut short, or the body would pass the target.
  while (body->GetTransform().LocalPosition().x < 1.9f && frames < 100) {
    e.Step(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 0.38f, 1.5f * kDt);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 1.9f);
  for (int i = 0; i < 10; ++i) e.Step(kDt);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 1.9f);
  // Turned towards the way it moved (+x), then held once it stopped.
  EXPECT_GT((body->GetTransform().Rotation() * glm::vec3(0, 0, 1)).x, 0.5f);

  cm->offset = 20;  // past the limit
  // The remaining 8.1 units take about 98 frames, so the body has long been resting at the limit
  // of 10.
  for (int i = 0; i < 400; ++i) e.Step(kDt);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 10.f);
}

}  // namespace
