// The engine's own overhead per frame: empty, and with 1,000 objects of one behaviour each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Turns 90 degrees a second, 1.5 in a step of 1/60, so each object pays for a time read and a
// transform write every frame.
struct Spinner : Behaviour {
  float angle = 0;
  void OnUpdate() override {
    angle += Time::deltaTime() * 90.f;
    GetTransform().SetLocalEulerAngles({0, angle, 0});
  }
};
}  // namespace

static void BM_EmptyFrame(benchmark::State& state) {
  Engine e;
  for (auto _ : state) e.Step(1.f / 60);
}
BENCHMARK(BM_EmptyFrame);

static void BM_ThousandBehaviours(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 1000; ++i) e.CreateObject("o")->AddComponent<Spinner>();
  // One step before the clock starts keeps first-frame work out of the figure.
  e.Step(1.f / 60);
  for (auto _ : state) e.Step(1.f / 60);
  // Items are objects, not frames, so the rate reads as behaviours per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandBehaviours);

static void BM_InstantiateAndDestroy(benchmark::State& state) {
  Engine e;
  // Each instance is eleven objects: the root with its behaviour and ten bare children.
  ObjectTemplate tmpl{"unit", [](SceneObject& root) {
                        root.AddComponent<Spinner>();
                        for (int i = 0; i < 10; ++i) CreateObject("part", &root.GetTransform());
                      }};
  for (auto _ : state) {
    auto* o = e.Instantiate(tmpl);
    e.Destroy(o);
    // This step is timed too, so the figure holds a whole frame besides the create and destroy
    // pair.
    e.Step(1.f / 60);
  }
}
BENCHMARK(BM_InstantiateAndDestroy);
