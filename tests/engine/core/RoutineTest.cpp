/*
 * Starts coroutines on a host behaviour and steps the engine by set amounts to check when each
 * wait resumes. The coroutines report through a pointer to a trace or a counter, which has to
 * outlive them. They run inside StartRoutine up to their first wait, and the later parts run
 * inside Step. The last tests end routines through their handle, their host or an exception.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

struct RoutinesTest : ::testing::Test {
  Engine engine;
  Host* host = nullptr;
  std::vector<std::string> trace;
  void SetUp() override { host = engine.CreateObject("host")->AddComponent<Host>(); }
  void Step(float game, float real) { engine.Step(FrameDelta{game, real}); }
  void Step() { engine.Step(0.1f); }
};

Routine Waits(std::vector<std::string>* t) {
  t->push_back("begin");
  co_await NextFrame();
  t->push_back("next");
  co_await Seconds(0.25f);
  t->push_back("seconds");
  co_await EndOfFrame();
  t->push_back("end");
}

Routine RealDelay(std::vector<std::string>* t, float s) {
  co_await RealSeconds(s);
  t->push_back("real");
}

Routine GameDelay(std::vector<std::string>* t, float s) {
  co_await Seconds(s);
  t->push_back("game");
}

Routine Child(std::vector<std::string>* t) {
  t->push_back("child");
  co_await NextFrame();
  t->push_back("child done");
}

Routine Parent(std::vector<std::string>* t) {
  co_await Child(t);
  t->push_back("parent resumed");
}

// Counts once inside StartRoutine and once for each frame after that, so one frame gives 2.
Routine Forever(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

}  // namespace

TEST_F(RoutinesTest, RunsToFirstWaitThenFollowsTheFrame) {
  host->StartRoutine(Waits(&trace));
  EXPECT_EQ(trace, std::vector<std::string>{"begin"});
  Step();  // t = 0.1
  EXPECT_EQ(trace.back(), "next");
  Step();  // 0.2
  Step();  // 0.3
  EXPECT_EQ(trace.back(), "next");
  Step();  // 0.4 >= 0.1 + 0.25
  // EndOfFrame is reached and passed within the frame that ended the 0.25 s wait, so both words
  // arrive in one step.
  EXPECT_EQ(trace, (std::vector<std::string>{"begin", "next", "seconds", "end"}));
}

TEST_F(RoutinesTest, RealTimeWaitsRunWhileTimeScaleIsZero) {
  engine.GetTime().timeScale = 0;
  host->StartRoutine(RealDelay(&trace, 1.0f));
  host->StartRoutine(GameDelay(&trace, 1.0f));
  for (int i = 0; i < 9; ++i) Step(0.1f, 0.1f);
  EXPECT_TRUE(trace.empty());
  // Ten additions of 0.1f may land just beside 1.0, so an eleventh step makes sure the real wait
  // is over.
  Step(0.1f, 0.1f);
  Step(0.1f, 0.1f);
  EXPECT_EQ(trace, std::vector<std::string>{"real"});
  EXPECT_DOUBLE_EQ(engine.GetTime().time, 0.0);
}

TEST_F(RoutinesTest, AwaitingARoutineResumesWhenItEnds) {
  host->StartRoutine(Parent(&trace));
  EXPECT_EQ(trace, std::vector<std::string>{"child"});
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST_F(RoutinesTest, StopsWithHostDeactivationDestructionAndHandle) {
  int a = 0, b = 0, c = 0;
  auto ha = host->StartRoutine(Forever(&a));
  auto* other = engine.CreateObject("other")->AddComponent<Host>();
  other->StartRoutine(Forever(&b));
  auto* third = engine.CreateObject("third")->AddComponent<Host>();
  third->StartRoutine(Forever(&c));
  Step();
  EXPECT_EQ(a, 2);
  host->StopRoutine(ha);
  other->GetSceneObject().SetActive(false);
  engine.Destroy(&third->GetSceneObject());
  Step();  // third still counts this frame: destruction happens at its end
  Step();
  EXPECT_EQ(a, 2);
  // b got 1 at its start and 1 from the first frame. c also got the frame in which its destruction
  // was pending: 1 + 1 + 1 = 3.
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(engine.Routines().Count(), 0u);
  // An inactive host does not start routines.
  EXPECT_FALSE(other->StartRoutine(Forever(&b)));
}

TEST_F(RoutinesTest, AFailingRoutineIsLoggedAndEnds) {
  struct Thrower {
    static Routine Run() {
      co_await NextFrame();
      // Thrown after a wait, so it surfaces inside Step and not in StartRoutine; the engine has to
      // absorb it and drop the routine.
      throw std::runtime_error("boom");
    }
  };
  host->StartRoutine(Thrower::Run());
  Step();
  EXPECT_EQ(engine.Routines().Count(), 0u);
}
