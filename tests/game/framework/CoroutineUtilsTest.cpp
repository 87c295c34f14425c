/*
 * Drives the routines made by CoroutineUtils frame by frame and checks when their callbacks run.
 * Routines are started on a behaviour in an active scene and move on as the engine is stepped by a
 * chosen frame time, so no test waits for the clock. The cases cover progress, intervals, order in
 * a chain, and game time against real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/CoroutineUtils.h"
#include "game/framework/VoidObject.h"

namespace {

using Orbex::CoroutineUtils;

struct Host : engine::Behaviour {};

class CoroutineUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Scenes().SetActiveScene(e.Scenes().CreateScene("Level"));
    host = e.CreateObject("Host")->AddComponent<Host>();
  }
  engine::Engine e;
  Host* host = nullptr;
};

TEST_F(CoroutineUtilsTest, LinearActionReportsProgressOncePerFrameEndingAtOne) {
  std::vector<float> seen;
  host->StartRoutine(CoroutineUtils::LinearAction(0.5f, [&](float t) { seen.push_back(t); }));
  // Elapsed times of 0, 0.2, 0.4 and 0.6 s over 0.5 s give 0, 0.4, 0.8 and 1.2, the last held to
  // 1.
  for (int i = 0; i < 4; ++i) e.Step(0.2f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 0.f);
  EXPECT_NEAR(seen[1], 0.4f, 1e-5);
  EXPECT_NEAR(seen[2], 0.8f, 1e-5);
  EXPECT_FLOAT_EQ(seen[3], 1.f);

  seen.clear();
  host->StartRoutine(CoroutineUtils::LinearAction(0.f, [&](float t) { seen.push_back(t); }));
  EXPECT_EQ(seen, std::vector<float>{1.f}) << "zero time: one call with 1, at once";
}

TEST_F(CoroutineUtilsTest, IntervalActionCountsIntervalsAndSkipsTheFinalOne) {
  std::vector<int> seen;
  auto h = host->StartRoutine(CoroutineUtils::IntervalAction(1.f, 3.f, [&](int c) { seen.push_back(c); }));
  for (int i = 0; i < 16; ++i) e.Step(0.25f);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(e.Routines().IsRunning(h));

  // Long frames: the count catches up one per frame.
  seen.clear();
  host->StartRoutine(CoroutineUtils::IntervalAction(0.1f, 0.3f, [&](int c) { seen.push_back(c); }));
  e.Step(0.25f);
  e.Step(0.25f);
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));

  // No interval: nothing to count, and the routine ends.
  for (float interval : {0.f, -1.f}) {
    seen.clear();
    auto none = host->StartRoutine(CoroutineUtils::IntervalAction(interval, 1.f, [&](int c) { seen.push_back(c); }));
    e.Step(0.25f);
    EXPECT_TRUE(seen.empty()) << interval;
    EXPECT_FALSE(e.Routines().IsRunning(none)) << interval;
  }
}

TEST_F(CoroutineUtilsTest, DoCallsAtOnceAndDoNextFrameAtTheEndOfTheFrame) {
  int now = 0, later = 0;
  host->StartRoutine(CoroutineUtils::Do([&] { ++now; }));
  EXPECT_EQ(now, 1);

  // Starts the wait from inside OnUpdate, so it begins in mid-frame, and its late update notes the
  // counter before the frame ends. The -1 makes sure the first late update alone is noted.
  struct Probe : engine::Behaviour {
    int* later = nullptr;
    int seenInLateUpdate = -1;
    bool started = false;
    void OnUpdate() override {
      if (!started) {
        started = true;
        StartRoutine(CoroutineUtils::DoNextFrame([this] { ++*later; }));
      }
    }
    void OnLateUpdate() override {
      if (seenInLateUpdate < 0) seenInLateUpdate = *later;
    }
  };
  auto* probe = e.CreateObject("Probe")->AddComponent<Probe>();
  probe->later = &later;
  e.Step(0.1f);
  EXPECT_EQ(probe->seenInLateUpdate, 0) << "not yet at late update";
  EXPECT_EQ(later, 1) << "called by the end of the same frame";
}

TEST_F(CoroutineUtilsTest, ChainRunsEachAfterThePreviousEnds) {
  std::vector<std::string> order;
  std::vector<engine::Routine> steps;
  steps.push_back(CoroutineUtils::DelaySeconds(0.5f, [&] { order.push_back("a"); }));
  steps.push_back(CoroutineUtils::Do([&] { order.push_back("b"); }));
  host->StartRoutine(CoroutineUtils::Chain(std::move(steps)));
  EXPECT_TRUE(order.empty());
  e.Step(0.3f);
  EXPECT_TRUE(order.empty());
  e.Step(0.3f);
  // At 0.6 s the 0.5 s delay is over. Whether b has run in the same frame is left open; it must
  // have one frame later.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "a");
  e.Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(VoidObject::IsExist()) << "the chained routines ran on the VoidObject host";
}

TEST_F(CoroutineUtilsTest, RealTimeWaitRunsWhileTheGameIsPaused) {
  bool game = false, real = false;
  struct Flag {
    // The wait and the pointer are parameters, so they live in the coroutine frame; captures of a
    // lambda would live in the lambda object, which could be gone before the routine resumes.
    static engine::Routine After(engine::Routine wait, bool* flag) {
      co_await std::move(wait);
      *flag = true;
    }
  };
  host->StartRoutine(Flag::After(CoroutineUtils::WaitForSeconds(1.f), &game));
  host->StartRoutine(Flag::After(CoroutineUtils::WaitForSecondsRealtime(1.f), &real));
  e.GetTime().timeScale = 0;
  // Six frames add 1.5 s of unscaled time, more than the 1 s waited for, while game time stands
  // still at scale 0.
  for (int i = 0; i < 6; ++i) e.Step(0.25f);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
}

}  // namespace
