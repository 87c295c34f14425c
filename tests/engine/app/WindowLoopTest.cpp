// The windowed loop on a hidden offscreen window with an injected clock: resting when nothing
// moves, waking on input, the background (focus lost, minimised) that pauses everything, and the
// memory a scene change frees handed back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <optional>

#include "engine/app/WindowLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using engine::app::LoopClock;
using engine::app::LoopOptions;
using engine::app::WindowLoop;

namespace {

struct Probe : Behaviour {
  bool moving = false;
  int pauses = 0, resumes = 0;
  void OnUpdate() override {
    if (moving) Engine::Current().KeepAwake();
  }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

struct WindowLoopTest : ::testing::Test {
  Engine engine;
  Window* window = nullptr;
  Probe* probe = nullptr;
  double now = 0;
  LoopClock clock{[this] { return now; }, [this](double s) { now += s; }};

  void SetUp() override {
    std::string why;
    window = engine::testing::SharedWindow(&why);
    if (!window) GTEST_SKIP() << "no GL context: " << why;
    engine.Scenes().AddToBuildList("Main", [](Scene&) {});
    engine.Boot(0);
    probe = engine.CreateObject("probe")->AddComponent<Probe>();
    Screen::SetTargetFrameRate(60);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    if (window) Send(SDL_WINDOWEVENT_FOCUS_GAINED), Send(SDL_WINDOWEVENT_RESTORED), window->PumpEvents(engine);
  }
  void Send(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&e);
  }
  // Turns of the loop until the fake clock has run `seconds` on; the frames stepped meanwhile.
  int RunFor(WindowLoop& loop, double seconds) {
    const int before = loop.Frames();
    const double end = now + seconds;
    while (now < end) loop.Turn();
    return loop.Frames() - before;
  }
};

}  // namespace

TEST_F(WindowLoopTest, RestsWhenNothingMovesAndRunsFullRateWhileSomethingDoes) {
  LoopOptions o;
  WindowLoop loop(engine, *window, o, clock);
  probe->moving = true;
  EXPECT_NEAR(RunFor(loop, 2.0), 120, 2);  // the target rate, paced by sleeping
  EXPECT_FALSE(loop.Resting());
  probe->moving = false;
  RunFor(loop, o.restAfter + 0.1);
  EXPECT_TRUE(loop.Resting());
  EXPECT_NEAR(RunFor(loop, 10.0), 10 * o.restFrameRate, 2);
  probe->moving = true;
  RunFor(loop, 0.3);
  EXPECT_FALSE(loop.Resting());
}

TEST_F(WindowLoopTest, InputWakesARestingLoopAtOnce) {
  WindowLoop loop(engine, *window, LoopOptions{}, clock);
  RunFor(loop, 2.0);
  ASSERT_TRUE(loop.Resting());
  const int frames = loop.Frames();
  loop.Turn();  // lands mid-rest: only a wait
  engine.GetInput().QueuePointerMove({10, 10});
  loop.Turn();
  EXPECT_GE(loop.Frames(), frames + 1);
  EXPECT_FALSE(loop.Resting());
  EXPECT_NEAR(RunFor(loop, 0.25), 15, 2);  // back at the full rate for a while
}

// A controller is read before the window each turn; a stick held off its rest keeps frames coming
// (the pad's cursor repeats a held push), and the loop rests once it is let go.
TEST_F(WindowLoopTest, PadInputComesFirstAndAHeldStickKeepsTheLoopAwake) {
  LoopOptions o;
  WindowLoop loop(engine, *window, o, clock);
  RunFor(loop, 2.0);
  ASSERT_TRUE(loop.Resting());
  std::optional<float> push = 1.f;
  int polls = 0;
  loop.beforeEvents = [&] {
    ++polls;
    if (push) engine.GetInput().QueuePadAxis(PadAxis::LeftX, *push);
    push.reset();
  };
  loop.Turn();
  loop.Turn();
  EXPECT_FALSE(loop.Resting());
  EXPECT_NEAR(RunFor(loop, 2.0), 120, 2);
  EXPECT_GE(polls, 120);
  push = 0.f;
  RunFor(loop, o.restAfter + 0.2);
  EXPECT_TRUE(loop.Resting());
}

TEST_F(WindowLoopTest, BackgroundPausesTimeAndSoundAndDrawsNothingUntilTheReturn) {
  auto& audio = engine.System<AudioSystem>();
  struct Case {
    Uint8 leave, back;
    bool pauseOnFocusLoss, pauses;
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
                        Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true, true},
                        Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, false, true},
                        Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "event " << int(c.leave) << " pauseOnFocusLoss " << c.pauseOnFocusLoss);
    LoopOptions o;
    o.pauseOnFocusLoss = c.pauseOnFocusLoss;
    WindowLoop loop(engine, *window, o, clock);
    probe->moving = true;
    RunFor(loop, 0.5);
    const int pauses = probe->pauses, resumes = probe->resumes;
    Send(c.leave);
    loop.Turn();
    const double gameTime = engine.GetTime().time, realTime = engine.GetTime().realTime;
    const int frames = RunFor(loop, 30.0);
    if (!c.pauses) {
      EXPECT_FALSE(loop.InBackground());
      EXPECT_GT(frames, 1000);
      Send(c.back);
      loop.Turn();
      continue;
    }
    EXPECT_TRUE(loop.InBackground());
    EXPECT_TRUE(engine.Paused());
    EXPECT_TRUE(audio.DevicePaused());
    EXPECT_EQ(probe->pauses, pauses + 1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(engine.GetTime().time, gameTime);
    Send(c.back);
    RunFor(loop, 0.1);
    EXPECT_FALSE(loop.InBackground());
    EXPECT_FALSE(audio.DevicePaused());
    EXPECT_EQ(probe->resumes, resumes + 1);
    // The time away never became a frame: both clocks went on from where they stopped.
    EXPECT_LT(engine.GetTime().realTime - realTime, 0.2);
    EXPECT_LT(engine.GetTime().time - gameTime, 0.2);
  }
}

namespace {
double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MB_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MB_OWN_ALLOCATOR 1
#endif

TEST_F(WindowLoopTest, FreedMemoryGoesBackAfterANewScenesFirstFrame) {
#ifdef MB_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#endif
  WindowLoop loop(engine, *window, LoopOptions{}, clock);
  RunFor(loop, 0.1);
  // 64 MB of small blocks, touched, then freed under a block that stays: the allocator keeps the
  // pages, as it does for a scene's objects.
  std::vector<char*> blocks;
  for (int i = 0; i < 4096; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(16 << 10)));
    std::memset(blocks.back(), 1, 16 << 10);
  }
  char* pin = static_cast<char*>(std::malloc(64));
  for (char* b : blocks) std::free(b);
  const double freed = ResidentMB();
  RunFor(loop, 0.1);
  EXPECT_GT(ResidentMB(), freed - 8) << "nothing is handed back while the scene stays";
  engine.Scenes().LoadSceneNow("Main");
  loop.Turn();
  EXPECT_LT(ResidentMB(), freed - 24) << "the new scene's first frame hands the freed pages back";
  std::free(pin);
}
