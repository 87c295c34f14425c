// One battle frame, headless: 30 units animating (running and striking) and 30 projectiles in
// flight, on the shipped content and unit templates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/Champion.h"
#include "game/battle/Projectile.h"
#include "game/data/ChampionData.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/ProjectileTemplate.h"

namespace {

// Shot i belongs to unit i, so the two lists must stay the same length. The pointers are borrowed
// from the engine's scene and are good only while those objects live.
struct BattleBench {
  engine::Engine e;
  std::vector<Champion*> units;
  std::vector<Projectile*> shots;
  std::vector<Champion*> targets;
  ChampionData shooter;

  bool Setup(std::string* error) {
    engine::Log::SetConsole(false);
    RegisterBoardTemplates();
    if (!game::LoadContent(MB_CONTENT_DIR, e, error)) return false;
    const GameDatabase* db = GameDatabase::Instance();
    for (int i = 0; i < 30; ++i) {
      ChampionOrigin* o = db->ChampionOrigins()[static_cast<size_t>(i % 4)];
      // The remainder picks one of the first four origins and the quotient the step in its upgrade
      // tree, wrapping on short trees: unit 13 gets origin 1, step 3. At least four origins and no
      // empty tree are required.
      ChampionData* d = o->upgradeTree[static_cast<size_t>(i / 4) % o->upgradeTree.size()];
      auto* obj = e.Instantiate(d->objectTemplate);
      obj->GetTransform().SetPosition({float(i % 6) * 1.5f - 4, 0, float(i / 6) * 1.5f - 4});
      units.push_back(obj->GetComponent<Champion>());
    }
    e.Step(1 / 60.f);
    for (size_t i = 0; i < units.size(); ++i) {
      units[i]->teamID = int(i % 2);
      units[i]->Activate();
      // Units 0, 3, 6 and so on run, while Frame makes 1, 4, 7 and so on strike, so the two groups
      // never overlap.
      if (i % 3 == 0) units[i]->Seek();
    }
    const engine::ObjectTemplate shot = ProjectileTemplate::For("bow", 0);
    for (int i = 0; i < 30; ++i) {
      auto* p = e.Instantiate(shot)->GetComponent<Projectile>();
      shots.push_back(p);
    }
    // Launch hands this record to Init, so the speed has to be set before the first launch.
    shooter.projectileMoveSpeed = 6;
    e.Step(1 / 60.f);
    for (size_t i = 0; i < shots.size(); ++i) Launch(i);
    return true;
  }

  void Launch(size_t i) {
    Projectile* p = shots[i];
    p->GetTransform().SetPosition(units[i]->GetTransform().Position() + glm::vec3(0, 1, 0));
    // With 30 units and teams alternating by index, an odd offset lands on the other team: shot 0
    // aims at unit 7, shot 25 at unit 2.
    p->Init(units[(i + 7) % units.size()], shooter);
  }

  void Frame(int frame) {
    // Every unit strikes now and then, so attack clips and their events run too.
    if (frame % 40 == 0)
      for (size_t i = 1; i < units.size(); i += 3) units[i]->DealBlow();
    e.Step(1 / 60.f);
    // A shot whose Move reaches 1 is launched again at once from its own unit, which keeps all 30
    // in use however long the benchmark runs.
    for (size_t i = 0; i < shots.size(); ++i)
      if (shots[i]->Move() >= 1) Launch(i);
  }
};

void BM_BattleFrame(benchmark::State& state) {
  BattleBench b;
  std::string error;
  if (!b.Setup(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) b.Frame(frame++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
