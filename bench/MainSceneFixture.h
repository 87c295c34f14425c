#pragma once
// The real main scene for benchmarks: shipped content, a real level (its environment and scenery),
// a player board and an enemy board of `perSide` units each (up to a full 15 v 15).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/data/ContentLoader.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MainScene.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"
#include "game/ui/UIManager.h"

namespace bench {

constexpr float kStep = 1.f / 60.f;
constexpr int kFightLevel = 29;  // a late level with its own scenery
// Fifteen units: melee in front, ranged behind, levels rising from the back.
inline const std::string kFullBoard = "105105106106105004005006005004005006007006005";

// The first `units` of a full board, the other slots empty.
inline std::string BoardOf(int units) {
  std::string b = kFullBoard.substr(0, size_t(units) * 3);
  b.resize(kFullBoard.size(), '0');
  return b;
}

// Sets up content and scenes once; false (and the error) when the content cannot load.
inline bool SetUpGame(engine::Engine& e, std::string* error) {
  engine::Log::SetConsole(false);
  if (!game::LoadContent(MB_CONTENT_DIR, e, error)) return false;
  game::SetUpGame(e);
  return true;
}

// Called by LoadMain once the scene is built, before it settles (null: nothing).
inline void (*afterLoadMain)(engine::Engine&) = nullptr;

// Loads Main at `level` with `perSide` units a side, settled (three frames); the mode.
inline GPMerge* LoadMain(engine::Engine& e, int level, int perSide) {
  for (const char* key : {"tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit", "tut_first_merge"})
    e.Store().SetInt(key, 1);
  PlayerSave::SetCurrentGameLevel(level);
  PlayerSave::SetLatestNewEnvironment(level);
  PlayerSave::SetPlayerBoard(BoardOf(perSide));
  e.Scenes().LoadSceneNow(game::kMainScene);
  e.Step(kStep);
  GPMerge* mode = e.FindFirst<GPMerge>();
  if (mode && mode->enemyBoard) {
    mode->enemyBoard->ClearAllChampion();
    mode->enemyBoard->DeserializePositioning(BoardOf(perSide));
  }
  if (afterLoadMain) afterLoadMain(e);
  for (int i = 0; i < 2; ++i) e.Step(kStep);
  return mode;
}

// Measures `frame()` over a fight of `perSide` units a side at the fight level, engaged (a second
// in) and started again, off the clock, whenever it ends: every measured frame is a fighting one.
template <class Frame>
void MeasureFightFrames(benchmark::State& state, engine::Engine& e, int perSide, Frame frame) {
  auto start = [&] {
    GPMerge* mode = LoadMain(e, kFightLevel, perSide);
    GPExecutor::Instance()->StartGame();
    for (int i = 0; i < 60; ++i) frame();
    return mode;
  };
  GPMerge* mode = start();
  for (auto _ : state) {
    if (mode->FightEnded()) {
      state.PauseTiming();
      mode = start();
      state.ResumeTiming();
    }
    frame();
  }
}

// The floor of a fight frame's work: every unit finds its nearest living opponent, all pairs.
struct NearestSearch {
  struct Unit {
    float x, z;
    int team;
    bool alive;
  };
  Unit units[30];
  NearestSearch() {
    for (int i = 0; i < 30; ++i) units[i] = {float(i % 5) * 1.6f, float(i / 5) * 1.8f, i / 15, true};
  }
  int Run() {
    int sum = 0;
    for (const Unit& u : units) {
      int best = -1;
      float bestD = 1e30f;
      for (int j = 0; j < 30; ++j) {
        const Unit& o = units[j];
        if (o.team == u.team || !o.alive) continue;
        float dx = o.x - u.x, dz = o.z - u.z, d = dx * dx + dz * dz;
        if (d < bestD) bestD = d, best = j;
      }
      sum += best;
    }
    return sum;
  }
};

// Peak and current resident memory of this process, in MB (Linux).
inline double ProcStatusMB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  size_t n = std::char_traits<char>::length(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::atof(line.c_str() + n + 1) / 1024.0;
  return 0;
}

}  // namespace bench
