// Frame cost of the animate phase: many running tweens, and a battle's worth of animated figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"

using namespace engine;

namespace {

// 1,000 tweens (moves, scales, rotations, value tweens) kept running, one frame per iteration.
void BM_ThousandTweensPerFrame(benchmark::State& state) {
  Engine e;
  std::vector<Transform*> transforms;
  for (int i = 0; i < 250; ++i) transforms.push_back(&e.CreateObject("o")->GetTransform());
  float sink = 0;
  for (int i = 0; i < 250; ++i) {
    Transform* t = transforms[i];
    // A duration of 1e6 s keeps these tweens running for the whole benchmark: at 1/60 s a step,
    // one would need 60 million iterations to end. Four tweens on each of 250 transforms make the
    // 1,000 counted as items below.
    Tween::Move(t, {i, 1, 2}, 1e6f).SetEase(Ease::InOutSine);
    Tween::Scale(t, 2.f, 1e6f).SetEase(Ease::OutBack);
    Tween::Rotate(t, glm::vec3(0, 180, 0), 1e6f);
    Tween::Float(0, 1, 1e6f, [&sink](float v) { sink += v; }).SetEase(Ease::OutBounce);
  }
  for (auto _ : state) {
    e.Step(1.f / 60);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTweensPerFrame);

// Short tweens started and finished all the time (allocation churn of pop effects and toasts).
void BM_TweenChurn(benchmark::State& state) {
  Engine e;
  Transform* t = &e.CreateObject("o")->GetTransform();
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      Sequence s = Tween::NewSequence();
      // The two scales run back to back, 0.05 s + 0.05 s or about six steps of 1/60 s, so
      // sequences from earlier iterations are finishing while new ones start.
      s.Append(Tween::Scale(t, 1.05f, 0.05f)).Append(Tween::Scale(t, 1.f, 0.05f));
    }
    e.Step(1.f / 60);
  }
  // An item is one sequence, though each holds two tweens.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_TweenChurn);

// 30 figures of 8 parts, each with an idle/run/attack graph, cross-fading now and then.
void BM_ThirtyAnimationControllers(benchmark::State& state) {
  Engine e;
  auto idle = std::make_shared<AnimationClip>("Idle", 1.f, true);
  auto run = std::make_shared<AnimationClip>("Run", 0.6f, true);
  auto attack = std::make_shared<AnimationClip>("Attack", 0.8f, false);
  const char* parts[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "HandL", "HandR"};
  for (const char* p : parts) {
    // In all three clips the last key sits at the clip's length (1, 0.6 and 0.8 s) and repeats the
    // first value, so a loop closes without a jump.
    idle->AddTrack(p, TrackChannel::Position, {{0, {0, 0, 0}}, {0.5f, {0, 0.05f, 0}}, {1, {0, 0, 0}}},
                   Interpolation::Smooth);
    run->AddTrack(p, TrackChannel::Rotation, {{0, {-30, 0, 0}}, {0.3f, {30, 0, 0}}, {0.6f, {-30, 0, 0}}});
    attack->AddTrack(p, TrackChannel::Rotation, {{0, {0, 0, 0}}, {0.3f, {-90, 0, 0}}, {0.8f, {0, 0, 0}}});
  }
  // 0.4 of the 0.8 s clip puts the event at 0.32 s, just past the -90 degree key at 0.3 s.
  attack->AddEventNormalized(0.4f, "DoAttack");
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("isMoving").AddTrigger("attack");
  g->AddState("Idle", idle);
  g->AddState("Run", run);
  g->AddState("Attack", attack);
  g->AddTransition("Idle", "Run").When("isMoving").Fade(0.1f);
  g->AddTransition("Run", "Idle").WhenNot("isMoving").Fade(0.1f);
  g->AddAnyTransition("Attack").When("attack").Fade(0.05f);
  g->AddTransition("Attack", "Idle").AtExitTime(1.f).Fade(0.1f);
  std::vector<AnimationController*> controllers;
  int hits = 0;
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = e.CreateObject("Unit");
    Transform* body = nullptr;
    for (const char* p : parts) {
      Transform* child = &e.CreateObject(p, body ? body : &o->GetTransform())->GetTransform();
      // Body comes first in the list, so it hangs from the unit and becomes the parent of the
      // other seven parts; reordering the names would change the hierarchy.
      if (!body) body = child;
    }
    auto* c = o->AddComponent<AnimationController>();
    c->SetGraph(g);
    c->ClipEvent("DoAttack").Add([&hits] { ++hits; });
    controllers.push_back(c);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < controllers.size(); ++i) {
      // Adding the index spreads the switches over frames: figure 0 changes at frame 90, figure 29
      // at frame 61. The division is on whole numbers, so figure 0 gets false at 90 and true at
      // 180, while the others start with true.
      if ((frame + static_cast<int>(i)) % 90 == 0) controllers[i]->SetBool("isMoving", (frame / 90) % 2 == 0);
      if ((frame + static_cast<int>(i)) % 60 == 0) controllers[i]->SetTrigger("attack");
    }
    e.Step(1.f / 60);
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ThirtyAnimationControllers);

}  // namespace
