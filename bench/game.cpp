// The game headless in the real main scene: fight, idle and first fight frames, a reload, a level
// fought to the end, the balance bot over every level and the growth with units a side. Each
// figure has its floor beside it: the nearest-opponent search of 30 units, or an empty frame.
#include <benchmark/benchmark.h>

#include <string>

#include "MainSceneFixture.h"
#include "game/data/GameDatabase.h"
#include "game/gameplay/GPMerge.h"
#include "game/tools/BalanceBot.h"

namespace {

using bench::kStep;

// The game as a headless run has it: no window, so nothing that only shows is done.
bool SetUpHeadless(engine::Engine& e, std::string* error) {
  if (!bench::SetUpGame(e, error)) return false;
  e.SetPresenting(false);
  return true;
}

// Baseline: the all-pairs nearest-opponent search of a 15 v 15 fight.
void BM_NearestSearch30(benchmark::State& state) {
  bench::NearestSearch s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Run());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NearestSearch30)->Unit(benchmark::kMicrosecond);

// Baseline: a frame of an engine with an empty scene.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine e;
  e.Scenes().CreateScene("empty");
  for (auto _ : state) e.Step(kStep);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// One frame of a fight with `range(0)` units a side, units engaged and shots in the air; fights
// that end are started again, so every measured frame is a fighting one.
void BM_FightFrame(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!SetUpHeadless(e, &error)) return state.SkipWithError(error.c_str());
  bench::MeasureFightFrames(state, e, int(state.range(0)), [&] { e.Step(kStep); });
}
BENCHMARK(BM_FightFrame)->Arg(15)->Arg(5)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame's logic in a presenting engine, as a rendered game pays it besides drawing:
// poses, falling ragdolls, flashes, bars turned to the camera.
void BM_FightFrameShown(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!bench::SetUpGame(e, &error)) return state.SkipWithError(error.c_str());
  bench::MeasureFightFrames(state, e, int(state.range(0)), [&] { e.Step(kStep); });
}
BENCHMARK(BM_FightFrameShown)->Arg(15)->Unit(benchmark::kMicrosecond);

// A frame of Main waiting for the fight button, 15 v 15 on the boards.
void BM_IdleFrame(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!SetUpHeadless(e, &error)) return state.SkipWithError(error.c_str());
  bench::LoadMain(e, bench::kFightLevel, 15);
  for (auto _ : state) e.Step(kStep);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// The frame the fight starts in: the fight button's work and the first step.
void BM_FirstFightFrame(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!SetUpHeadless(e, &error)) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    bench::LoadMain(e, bench::kFightLevel, 15);
    state.ResumeTiming();
    GPExecutor::Instance()->StartGame();
    e.Step(kStep);
  }
}
BENCHMARK(BM_FirstFightFrame)->Unit(benchmark::kMicrosecond);

// Main loaded again (the next level), through to its first frame.
void BM_Reload(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!bench::SetUpGame(e, &error)) return state.SkipWithError(error.c_str());
  bench::LoadMain(e, bench::kFightLevel, 15);
  for (auto _ : state) {
    e.Scenes().LoadSceneNow(game::kMainScene);
    e.Step(kStep);
  }
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

// A real 15 v 15 level fought to its end with the fixed step, headless as the bot fights it
// (nothing that only shows); items = frames.
void BM_LevelFight(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!SetUpHeadless(e, &error)) return state.SkipWithError(error.c_str());
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TimeState& clock = e.GetTime();  // every fight on the same clock, as the bot has it
    clock.time = clock.fixedTime = clock.realTime = 0;
    GPMerge* mode = bench::LoadMain(e, bench::kFightLevel, 15);
    state.ResumeTiming();
    GPExecutor::Instance()->StartGame();
    for (int i = 0; i < 7200 && !mode->FightEnded(); ++i, ++frames) e.Step(kStep);
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(BM_LevelFight)->Unit(benchmark::kMillisecond);

// A shipped level as a player meets it: its own enemy board from the level list against the board
// the bot would field there (shopped and arranged from the economy of a player who won every
// earlier level), fought to its end headless; items = frames.
void BM_ShippedLevelFight(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!SetUpHeadless(e, &error)) return state.SkipWithError(error.c_str());
  BalanceBot::Economy eco = BalanceBot::EconomyBefore(bench::kFightLevel);
  BalanceBot::Shop(eco.board, eco.gold, eco.boughtMelee, eco.boughtRange, bench::kFightLevel);
  BalanceBot::Arrange(eco.board);
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::TimeState& clock = e.GetTime();
    clock.time = clock.fixedTime = clock.realTime = 0;
    for (const char* key : {"tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit", "tut_first_merge"})
      e.Store().SetInt(key, 1);
    PlayerSave::SetCurrentGameLevel(bench::kFightLevel);
    PlayerSave::SetLatestNewEnvironment(bench::kFightLevel);
    PlayerSave::SetPlayerBoard(eco.board);
    e.Scenes().LoadSceneNow(game::kMainScene);
    for (int i = 0; i < 3; ++i) e.Step(kStep);
    GPMerge* mode = e.FindFirst<GPMerge>();
    state.ResumeTiming();
    if (!mode) return state.SkipWithError("no merge mode in Main");
    GPExecutor::Instance()->StartGame();
    for (int i = 0; i < 7200 && !mode->FightEnded(); ++i, ++frames) e.Step(kStep);
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(BM_ShippedLevelFight)->Unit(benchmark::kMillisecond);

// The balance bot over every level, with its retries; its figures as counters.
void BM_BotAllLevels(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!bench::SetUpGame(e, &error)) return state.SkipWithError(error.c_str());
  BalanceBot::Options o;
  o.levelCount = int32_t(GameDatabase::Instance()->glds.size());
  BalanceBot::Summary s;
  int fights = 0;
  for (auto _ : state) {
    const BalanceBot::Report r = BalanceBot::Run(e, o);
    s = r.Summarize();
    fights = 0;
    for (const auto& l : r.levels) fights += l.tries;
  }
  state.counters["levels"] = s.levels;
  state.counters["fights"] = fights;
  state.counters["retried_from_11"] = s.fromEleven ? double(s.fromElevenRetried) / s.fromEleven : 0;
  state.counters["most_tries"] = s.maxTries;
  state.counters["shortest_fight_s"] = s.shortestFight;
  state.counters["longest_fight_s"] = s.longestFight;
}
BENCHMARK(BM_BotAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
