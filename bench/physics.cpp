// Physics costs the game pays every frame: pointer rays against a board's colliders, and one fixed
// step with a full fight's worth of character controllers walking.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {

// 30 colliders: a 5 x 6 grid of slot boxes on layer 8, as a board lays them out.
void BuildBoard(Engine& e) {
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = e.CreateObject("slot");
    o->SetLayer(8);
    o->GetTransform().SetPosition({float(i % 5) * 1.5f - 3.f, 0.f, float(i / 5) * 1.5f - 4.f});
    o->AddComponent<BoxCollider>()->size = {1.2f, 0.2f, 1.2f};
  }
}

void BM_Raycasts10kAgainst30Colliders(benchmark::State& state) {
  Engine e;
  BuildBoard(e);
  Physics::SyncTransforms();
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
      // Camera-like rays fanning over the board from above.
      float x = float(i % 100) / 100.f * 9.f - 4.5f, z = float(i / 100) / 100.f * 10.f - 5.f;
      Ray r{{0, 12, -10}, glm::normalize(glm::vec3(x, -12, z + 10))};
      RaycastHit hit;
      hits += Physics::Raycast(r, hit, Physics::Infinity, 1u << 8);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Raycasts10kAgainst30Colliders)->Unit(benchmark::kMillisecond);

void BM_StepWith30CharacterControllers(benchmark::State& state) {
  Engine e;
  std::vector<CharacterController*> units;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = e.CreateObject("unit");
    o->GetTransform().SetPosition({float(i % 6) * 1.6f - 4.f, 1.f, float(i / 6) * 3.f - 6.f});
    auto* cc = o->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    units.push_back(cc);
  }
  PhysicsSystem& physics = e.System<PhysicsSystem>();
  const float dt = e.GetTime().fixedDeltaTime;
  int frame = 0;
  for (auto _ : state) {
    // Every unit walks towards the middle (they crowd and slide), then the world steps.
    for (CharacterController* cc : units) {
      glm::vec3 p = cc->GetTransform().Position();
      glm::vec3 to = glm::vec3(std::sin(float(frame) * 0.01f), 1.f, 0.f) - p;
      to.y = 0;
      if (glm::length(to) > 1e-3f) cc->Move(glm::normalize(to) * 3.f * dt);
    }
    physics.OnFixedStep(dt);
    ++frame;
  }
}
BENCHMARK(BM_StepWith30CharacterControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
