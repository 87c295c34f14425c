// A whole level's fight simulated headless in the real main scene with the shipped content: a
// full player board against the enemy board of a late level, from the fight button to the end.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/GameApp.h"
#include "game/data/ContentLoader.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MainScene.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kStep = 1.f / 60.f;

void Prepare(engine::Engine& e, int level, const std::string& board) {
  for (const char* key : {"tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit", "tut_first_merge"})
    e.Store().SetInt(key, 1);
  PlayerSave::SetCurrentGameLevel(level);
  PlayerSave::SetLatestNewEnvironment(level);
  PlayerSave::SetPlayerBoard(board);
  e.Scenes().LoadSceneNow(game::kMainScene);
  for (int i = 0; i < 3; ++i) e.Step(kStep);
}

// Frames until the fight ends (capped at two minutes of game time); items = frames stepped.
void BM_LevelFight(benchmark::State& state) {
  engine::Engine e;
  std::string error;
  if (!game::LoadContent(MB_CONTENT_DIR, e, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::SetUpGame(e);
  // Fifteen units: melee in front, ranged behind, levels rising from the back.
  const std::string board = "105105106106105004005006005004005006007006005";
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(e, static_cast<int>(state.range(0)), board);
    GPMerge* mode = e.FindFirst<GPMerge>();
    state.ResumeTiming();
    GPExecutor::Instance()->StartGame();
    for (int i = 0; i < 7200 && !mode->FightEnded(); ++i) {
      e.Step(kStep);
      ++frames;
    }
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_fight"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelFight)->Arg(9)->Arg(29)->Unit(benchmark::kMillisecond);

}  // namespace

#include <cstdlib>

#include "engine/render/Window.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"

namespace {

// One rendered frame of a fight in the real main scene, scenery and interface included, at
// 540 x 960 on an offscreen surface. Skipped when no GL context can be made.
void BM_RenderedFightFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Engine e;
  std::string error;
  engine::WindowOptions wo;
  wo.hidden = true;
  auto window = engine::Window::Open(wo, &error);
  if (!window || !window->Attach(e, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!game::LoadContent(MB_CONTENT_DIR, e, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::SetUpGame(e);
  Prepare(e, 29, "105105106106105004005006005004005006007006005");
  GPExecutor::Instance()->StartGame();
  for (int i = 0; i < 60; ++i) e.Step(kStep);  // units engaged, shots in the air
  for (auto _ : state) e.Step(kStep);
}
BENCHMARK(BM_RenderedFightFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
