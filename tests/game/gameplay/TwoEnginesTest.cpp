// Engines share nothing: two engines on two threads play two different levels at once exactly as
// two processes play them, one each, and each keeps its own log, random source and screen.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/tools/BalanceBot.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

struct Played {
  std::string report;     // what the bot saw of the level
  std::string ownState;   // what the engine's own state read after it
};

// One level in a fresh engine, as `simulate` plays it; `width` is this engine's screen width.
Played PlayAlone(int level, int width) {
  MainSceneHarness h;
  engine::LogCapture log;
  engine::Screen::SetSize(width, 1000);
  BalanceBot::PrepareStore(h.e);
  BalanceBot::Economy eco = BalanceBot::EconomyBefore(level);
  BalanceBot::Options o;
  o.maxTries = 1;
  const auto r = BalanceBot::PlayLevel(h.e, level, eco, o);
  engine::Log::Info(fmt::format("played {}", level));
  Played p;
  p.report = fmt::format("{} {} {:.6f} {} {}/{} {} vs {}", r.level, r.won, r.fightSeconds, r.goldAfter, r.damageDealt,
                         r.enemyHP, r.board, r.enemy);
  p.ownState = fmt::format("screen {} lines {} other {}", engine::Screen::Width(), log.Count("played "),
                           log.Count(fmt::format("played {}", level)) == 1);
  return p;
}

// The same in a child process of its own.
std::string PlayInChild(int level, int width) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string out = PlayAlone(level, width).report;
    const bool ok = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

}  // namespace

TEST(TwoEngines, PlayTwoLevelsOnTwoThreadsAsTwoProcessesDo) {
  // Level 11 has ranged units on both sides (shots, arcs); level 40 another environment.
  const std::string alone11 = PlayInChild(10, 540), alone40 = PlayInChild(39, 720);
  Played a, b;
  std::thread ta([&] { a = PlayAlone(10, 540); });
  std::thread tb([&] { b = PlayAlone(39, 720); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.report, alone11);
  EXPECT_EQ(b.report, alone40);
  EXPECT_EQ(a.ownState, "screen 540 lines 1 other true");
  EXPECT_EQ(b.ownState, "screen 720 lines 1 other true");
}

// Two engines on one thread: each call reaches the engine made current, and handles of one
// engine stay valid while the other is torn down.
TEST(TwoEngines, OnOneThreadEachKeepsItsOwnState) {
  auto first = std::make_unique<engine::Engine>();
  engine::Engine& a = *first;
  engine::Ref<engine::SceneObject> objA = a.CreateObject("a");
  engine::Random::Global().Seed(1);
  engine::Screen::SetSize(300, 400);
  engine::LogCapture inA;
  {
    engine::Engine b;  // made current
    engine::LogCapture inB;
    engine::Screen::SetSize(600, 800);
    engine::Random::Global().Seed(1);
    engine::Ref<engine::SceneObject> objB = b.CreateObject("b");
    EXPECT_EQ(objB->InstanceId(), objA->InstanceId()) << "each engine numbers its own objects";
    const float fromB = engine::Random::Global().Value();
    engine::Log::Info("to b");
    {
      engine::Engine::Scope current(a);
      EXPECT_EQ(engine::Screen::Width(), 300);
      EXPECT_EQ(engine::Random::Global().Value(), fromB) << "a's source, seeded alike, not yet drawn";
      engine::Log::Info("to a");
    }
    EXPECT_EQ(engine::Screen::Width(), 600);
    EXPECT_TRUE(inB.Contains("to b"));
    EXPECT_FALSE(inB.Contains("to a"));
  }
  // b is gone: a is current again and its objects and log are intact.
  EXPECT_EQ(engine::Engine::CurrentOrNull(), &a);
  EXPECT_TRUE(objA);
  EXPECT_TRUE(inA.Contains("to a"));
  EXPECT_FALSE(inA.Contains("to b"));
  EXPECT_EQ(engine::Screen::Width(), 300);
}
