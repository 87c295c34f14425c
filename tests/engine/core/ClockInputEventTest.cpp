/*
 * Steps an Engine by hand to check its clock, fixed updates and input, then tests callables,
 * events and log capture without one. Queued input becomes visible at the next Step, which also
 * drops the one-frame pressed and released flags of the step before. The input tests therefore
 * queue, step and read in that order, and held state carries over from one block of a test to the
 * next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Clock, ScaleCapAndFrameCount) {
  Engine e;
  e.GetTime().timeScale = 0.5f;
  e.Step(FrameDelta{0.1f, 0.1f});
  // Game time is scaled, 0.1 * 0.5 = 0.05, while the real delta keeps the full 0.1.
  EXPECT_FLOAT_EQ(e.GetTime().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(e.GetTime().realDeltaTime, 0.1f);
  e.GetTime().timeScale = 1;
  e.Step(FrameDelta{2.f, 2.f});  // a hitch: game delta is capped, real is not
  EXPECT_FLOAT_EQ(e.GetTime().deltaTime, e.GetTime().maximumDeltaTime);
  EXPECT_FLOAT_EQ(e.GetTime().realDeltaTime, 2.f);
  EXPECT_EQ(e.GetTime().frameCount, 2u);
  // 0.1 + 2.0: total real time takes in the whole hitch, without the cap.
  EXPECT_NEAR(e.GetTime().realTime, 2.1, 1e-6);
}

TEST(Clock, FixedStepsFollowGameTime) {
  struct Counter : Behaviour {
    int fixed = 0;
    void OnFixedUpdate() override { ++fixed; }
  };
  Engine e;
  auto* c = e.CreateObject("c")->AddComponent<Counter>();
  e.Step(0.02f);  // starts this frame, so the first fixed step (before start) is skipped
  for (int i = 0; i < 10; ++i) e.Step(0.02f);
  // Ten steps of 0.02 s give one fixed update each.
  EXPECT_EQ(c->fixed, 10);
  // With a scale of 0 game time stands still, so the step earns no fixed update.
  e.GetTime().timeScale = 0;
  e.Step(0.02f);
  EXPECT_EQ(c->fixed, 10);
}

TEST(Input, PressedAndReleasedThisFrameAreExact) {
  Engine e;
  auto& in = e.GetInput();
  in.QueuePointerMove({100, 200});
  in.QueueButton(0, true);
  in.QueueKey("space", true);
  e.Step(0.016f);
  EXPECT_TRUE(in.ButtonDown(0));
  EXPECT_TRUE(in.Button(0));
  EXPECT_TRUE(in.KeyDown("space"));
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
  // Nothing new is queued, so the pressed flag drops while the button and the key stay held.
  e.Step(0.016f);
  EXPECT_FALSE(in.ButtonDown(0));
  EXPECT_TRUE(in.Button(0));
  EXPECT_TRUE(in.Key("space"));
  in.QueueButton(0, false);
  in.QueueKey("space", false);
  e.Step(0.016f);
  EXPECT_TRUE(in.ButtonUp(0));
  EXPECT_FALSE(in.Button(0));
  EXPECT_TRUE(in.KeyUp("space"));
  // A tap inside one frame is both down and up.
  in.QueueButton(1, true);
  in.QueueButton(1, false);
  e.Step(0.016f);
  EXPECT_TRUE(in.ButtonDown(1) && in.ButtonUp(1));
  EXPECT_FALSE(in.Button(1));
}

TEST(Input, PadEventsAndTheLastDeviceUsed) {
  Engine e;
  auto& in = e.GetInput();
  EXPECT_EQ(in.LastDevice(), InputDevice::None);
  in.QueuePadsConnected(1);
  e.Step(0.016f);
  EXPECT_EQ(in.PadsConnected(), 1);
  EXPECT_EQ(in.LastDevice(), InputDevice::None);  // plugging a pad in is no use of it

  in.QueuePadButton(PadButton::A, true);
  in.QueuePadAxis(PadAxis::LeftY, -3.f);         // clamped to the axis's range
  in.QueuePadAxis(PadAxis::RightTrigger, -0.5f);  // triggers never go below rest
  e.Step(0.016f);
  EXPECT_TRUE(in.PadButtonDown(PadButton::A) && in.PadButtonHeld(PadButton::A));
  EXPECT_EQ(in.PadAxisValue(PadAxis::LeftY), -1.f);
  EXPECT_EQ(in.PadAxisValue(PadAxis::RightTrigger), 0.f);
  EXPECT_EQ(in.LastDevice(), InputDevice::Pad);
  e.Step(0.016f);
  EXPECT_FALSE(in.PadButtonDown(PadButton::A));
  EXPECT_TRUE(in.PadButtonHeld(PadButton::A));

  // Any pointer event leads again; a stick coming back to rest does not take it back.
  in.QueuePointerMove({5, 5});
  in.QueuePadAxis(PadAxis::LeftY, 0);
  e.Step(0.016f);
  EXPECT_EQ(in.LastDevice(), InputDevice::Pointer);
  in.QueueKey("x", true);
  e.Step(0.016f);
  EXPECT_EQ(in.LastDevice(), InputDevice::Keyboard);

  // The last controller unplugged: what it held goes up, its sticks rest.
  in.QueuePadAxis(PadAxis::LeftX, 0.5f);
  e.Step(0.016f);
  // Button A is still held from its press above and no release was ever queued; the release seen
  // below comes from the unplugging alone.
  in.QueuePadsConnected(0);
  e.Step(0.016f);
  EXPECT_TRUE(in.PadButtonUp(PadButton::A));
  EXPECT_FALSE(in.PadButtonHeld(PadButton::A));
  EXPECT_EQ(in.PadAxisValue(PadAxis::LeftX), 0.f);
  EXPECT_FALSE(in.PadPushed());
}

TEST(Input, PadNamesReadBack) {
  // Relies on the enum values running from 0 without gaps, with Count after the last real one.
  for (int b = 0; b < int(PadButton::Count); ++b) EXPECT_EQ(PadButtonNamed(ToString(PadButton(b))), PadButton(b));
  for (int a = 0; a < int(PadAxis::Count); ++a) EXPECT_EQ(PadAxisNamed(ToString(PadAxis(a))), PadAxis(a));
  // Lookup is case-sensitive, and an unknown or empty name gives an empty result instead of a
  // default button or axis.
  EXPECT_FALSE(PadButtonNamed("A"));
  EXPECT_FALSE(PadAxisNamed(""));
}

namespace {
// Hit and Other share a signature, so callables bound to them differ only in the method.
struct Target {
  int hits = 0;
  void Hit(int n) { hits += n; }
  void Other(int n) { hits -= n; }
};
}  // namespace

TEST(Callable, EqualityByTargetAndOperationOrIdentity) {
  Target a, b;
  using C = Callable<void(int)>;
  EXPECT_TRUE(C::Bind(&a, &Target::Hit) == C::Bind(&a, &Target::Hit));
  EXPECT_FALSE(C::Bind(&a, &Target::Hit) == C::Bind(&b, &Target::Hit));
  EXPECT_FALSE(C::Bind(&a, &Target::Hit) == C::Bind(&a, &Target::Other));
  // Two separate binds are equal by target and method, yet they are not the same object; only a
  // copy shares identity.
  EXPECT_FALSE(C::Bind(&a, &Target::Hit).SameObject(C::Bind(&a, &Target::Hit)));
  C lambda = [](int) {};
  C copy = lambda;
  // The body matches the first lambda's, but a lambda has no target and method to compare, so it
  // equals only its own copies.
  C twin = [](int) {};
  EXPECT_TRUE(lambda == copy);
  EXPECT_TRUE(lambda.SameObject(copy));
  EXPECT_FALSE(lambda == twin);
  EXPECT_EQ(C::Bind(&a, &Target::Hit).Target(), &a);
}

TEST(Event, AddRemoveAndChangesDuringInvoke) {
  Target a;
  Event<int> ev;
  ev.Add(Callable<void(int)>::Bind(&a, &Target::Hit));
  int lambdaCalls = 0;
  // Declared empty first so that the lambda can capture it by reference and later name itself to
  // Remove.
  Callable<void(int)> self;
  self = [&](int) {
    ++lambdaCalls;
    ev.Remove(self);  // removing itself mid-invoke is safe
  };
  ev.Add(self);
  ev.Invoke(2);
  ev.Invoke(3);
  // 2 + 3 = 5: the listener ahead of the self-removing one is called both times.
  EXPECT_EQ(a.hits, 5);
  EXPECT_EQ(lambdaCalls, 1);
  // A freshly bound callable finds the listener, because removal goes by equality and needs no
  // stored handle.
  EXPECT_TRUE(ev.Remove(Callable<void(int)>::Bind(&a, &Target::Hit)));
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(Log, SwitchAndCapture) {
  LogCapture cap;
  Log::Info("one");
  Log::SetEnabled(false);
  Log::Error("hidden");
  // The switch is global, so it has to be turned back on or later messages would be lost too.
  Log::SetEnabled(true);
  Log::Warning("two");
  ASSERT_EQ(cap.Entries().size(), 2u);
  EXPECT_EQ(cap.Entries()[0].level, LogLevel::Info);
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "two"));
  EXPECT_FALSE(cap.Contains("hidden"));
}
