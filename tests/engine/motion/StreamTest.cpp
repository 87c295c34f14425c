#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/MainThreadDispatcher.h"
#include "engine/motion/Streams.h"
#include "engine/motion/Subject.h"

using namespace engine;

namespace {

class StreamTest : public ::testing::Test {
 protected:
  StreamTest() { Log::SetConsole(false); }
  ~StreamTest() override { Log::SetConsole(true); }
  // Steps of 0.25 s of real time with the game clock frozen, as while a full-screen ad shows.
  void RealSteps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(FrameDelta{0.25f, 0.25f});
  }
  Engine engine;
  LogCapture log;
};

TEST_F(StreamTest, IntervalTicksAfterEachFullPeriodOnItsOwnTimer) {
  engine.GetTime().timeScale = 0;
  std::vector<std::pair<int64_t, double>> ticks;
  auto interval = Streams::Interval(1.f, true);
  interval.Subscribe([&](int64_t i) { ticks.emplace_back(i, engine.GetTime().realTime); });
  RealSteps(3);
  EXPECT_TRUE(ticks.empty());
  RealSteps(1);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0], std::make_pair(int64_t{0}, 1.0));
  // A second subscription starts its own count, one period after it subscribed.
  std::vector<int64_t> late;
  interval.Subscribe([&](int64_t i) { late.push_back(i); });
  RealSteps(8);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.back(), std::make_pair(int64_t{2}, 3.0));
  EXPECT_EQ(late, (std::vector<int64_t>{0, 1}));
  // Game-time timers stay still while the time scale is 0.
  int gameTicks = 0;
  Streams::Timer(0.5f).Subscribe([&](int64_t) { ++gameTicks; });
  RealSteps(4);
  EXPECT_EQ(gameTicks, 0);
}

TEST_F(StreamTest, TimerFiresOnceAndCompletesAndDisposalCancels) {
  std::vector<std::string> events;
  Streams::Timer(0.5f).Subscribe([&](int64_t v) { events.push_back("next " + std::to_string(v)); }, {},
                                 [&] { events.push_back("completed"); });
  Subscription cancelled = Streams::Timer(0.5f).Subscribe([&](int64_t) { events.push_back("cancelled fired"); });
  cancelled.Dispose();
  RealSteps(4);
  EXPECT_EQ(events, (std::vector<std::string>{"next 0", "completed"}));
  EXPECT_EQ(engine.System<TimerSystem>().TimerCount(), 0u);
}

TEST_F(StreamTest, OperatorsFilterMapTakeAndFirst) {
  Subject<int> numbers;
  std::vector<std::string> got;
  auto obs = numbers.AsObservable();
  obs.Where([](int v) { return v % 2 == 0; })
      .Select([](int v) { return std::to_string(v * 10); })
      .Take(2)
      .Subscribe([&](const std::string& s) { got.push_back(s); }, {}, [&] { got.push_back("take done"); });
  obs.First([](int v) { return v > 2; })
      .Subscribe([&](int v) { got.push_back("first " + std::to_string(v)); }, {}, [&] { got.push_back("first done"); });
  for (int v : {1, 2, 3, 4, 5, 6}) numbers.OnNext(v);
  EXPECT_EQ(got, (std::vector<std::string>{"20", "first 3", "first done", "40", "take done"}));
  EXPECT_FALSE(numbers.HasObservers());  // both ended and let go of the subject

  // First of a stream that ends empty is an error; Take(0) completes at once.
  Subject<int> empty;
  std::string error;
  empty.AsObservable().First().Subscribe([](int) {}, [&](const StreamError& e) { error = e.message; });
  bool takeZeroDone = false;
  empty.AsObservable().Take(0).Subscribe([](int) {}, {}, [&] { takeZeroDone = true; });
  empty.OnCompleted();
  EXPECT_NE(error.find("without a value"), std::string::npos);
  EXPECT_TRUE(takeZeroDone);
}

TEST_F(StreamTest, TimeoutFiresBeforeTheFirstKeptValue) {
  bool online = false;
  auto readings = Streams::Interval(1.f, true).Select([&](int64_t) { return online; });
  int started = 0;
  std::string handled;
  // With an error handler: it receives the time-out.
  readings.Where([](bool on) { return on; }).Timeout(3.f, true).First().Subscribe(
      [&](bool) { ++started; }, [&](const StreamError& e) { handled = e.message; });
  // Without one: the time-out is an error line in the log, not a crash.
  readings.Where([](bool on) { return on; }).Timeout(3.f, true).First().Subscribe([&](bool) { ++started; });
  RealSteps(11);  // 2.75 s
  EXPECT_TRUE(handled.empty());
  RealSteps(1);  // 3 s: readings at 1, 2 and 3 were all false
  EXPECT_NE(handled.find("Timeout"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled stream error: Timeout"));
  online = true;
  RealSteps(8);
  EXPECT_EQ(started, 0);  // the watches ended with the time-out
  EXPECT_EQ(engine.System<TimerSystem>().TimerCount(), 0u);
}

TEST_F(StreamTest, KeptValueInTimeCancelsTheTimeout) {
  bool online = false;
  int started = 0;
  Streams::Interval(1.f, true)
      .Select([&](int64_t) { return online; })
      .Where([](bool on) { return on; })
      .Timeout(3.f, true)
      .First()
      .Subscribe([&](bool) { ++started; });
  RealSteps(6);
  online = true;
  RealSteps(4);  // reading at 2 s is true
  EXPECT_EQ(started, 1);
  RealSteps(20);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(engine.System<TimerSystem>().TimerCount(), 0u);
}

TEST_F(StreamTest, DelayShiftsValuesAndCompletion) {
  std::vector<double> at;
  Streams::Timer(1.f).First().Delay(1.f).Subscribe([&](int64_t) { at.push_back(engine.GetTime().time); }, {},
                                                     [&] { at.push_back(-engine.GetTime().time); });
  for (int i = 0; i < 12; ++i) engine.Step(0.25f);
  EXPECT_EQ(at, (std::vector<double>{2.0, -2.0}));
}

struct Owner : Behaviour {};

TEST_F(StreamTest, SubscriptionTiedToABehaviourEndsWithIt) {
  Subject<int> s;
  Owner* owner = engine.CreateObject("owner")->AddComponent<Owner>();
  Ref<Owner> ownerRef(owner);
  std::vector<int> got;
  Subscription sub = s.Subscribe([&](int v) { got.push_back(v); });
  sub.AddTo(owner);
  Subscription timer = Streams::Interval(0.25f).Subscribe([&](int64_t) { got.push_back(100); });
  timer.AddTo(owner);
  s.OnNext(1);
  engine.Destroy(owner->GetSceneObject().GetComponent<Owner>());
  engine.Step(0.25f);  // destroyed at the end of this frame; disposed right after
  EXPECT_TRUE(sub.IsDisposed());
  EXPECT_TRUE(timer.IsDisposed());
  s.OnNext(2);
  engine.Step(0.25f);
  EXPECT_EQ(got, (std::vector<int>{1, 100}));
  EXPECT_FALSE(s.HasObservers());
  // Tied to an owner that is already gone (its Ref reads empty): disposed at once.
  Subscription late = s.Subscribe([&](int v) { got.push_back(v); });
  late.AddTo(ownerRef.Get());
  EXPECT_TRUE(late.IsDisposed());
}

TEST_F(StreamTest, ThrowingHandlerIsLoggedAndEndsOnlyItsSubscription) {
  Subject<int> s;
  int other = 0;
  s.Subscribe([](int) { throw std::runtime_error("service gone"); });
  s.Subscribe([&](int) { ++other; });
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(log.Count("service gone"), 1u);
  EXPECT_EQ(other, 2);
}

TEST_F(StreamTest, DispatcherRunsPostedWorkOnTheMainThreadInOrder) {
  auto queue = engine.System<MainThreadDispatcher>().Queue();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) queue->Post([&, i] {
      order.push_back(i);
      ranOn = std::this_thread::get_id();
    });
    queue->Post([] { throw std::runtime_error("bad work"); });
  });
  worker.join();
  EXPECT_TRUE(order.empty());  // nothing runs until the frame drains the queue
  engine.Step(0.1f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad work"));
}

}  // namespace
