// One rendered frame at 540 x 960 on an offscreen GL surface: 30 toon figures of ten parts with
// outlines, blob shadows, HP bars and level labels, a ground, confetti, and a full interface.
// Arguments: multisampling samples, interface on (1) or off (0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Gallery.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/Window.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"

using namespace engine;

namespace {

// Fills a new scene with the same camera, light, figures and confetti for every run; the interface
// comes last, so leaving it out changes nothing else in the picture.
void BuildBattle(Engine& e, bool withInterface) {
  Scene* scene = e.Scenes().CreateScene("bench");
  SceneObject* camObj = e.CreateObjectIn(*scene, "Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>()->fieldOfView = 40;
  camObj->GetTransform().SetPosition({0, 13, -13});
  camObj->GetTransform().LookAt({0, 0, 2});
  e.CreateObjectIn(*scene, "Light")->AddComponent<Light>()->GetTransform().SetRotation(math::Euler(50, 30, 0));
  SceneObject* ground = e.CreateObjectIn(*scene, "Ground");
  ground->GetTransform().SetPosition({0, -0.2f, 2});
  ground->AddComponent<MeshRenderer>(Mesh::RoundedBox({9, 0.4f, 16}, 0.2f),
                                     Material::CreateToon({0.55f, 0.82f, 0.42f, 1}));
  for (int i = 0; i < 30; ++i) {
    // Six rows of five: rows 0 to 2 are blue, 3 to 5 red. Unit 17 is row 3, column 2, so it is red
    // and stands at x 0, z 2.9.
    int row = i / 5, col = i % 5;
    glm::vec4 color = row < 3 ? glm::vec4(0.25f, 0.5f, 0.95f, 1) : glm::vec4(0.92f, 0.28f, 0.25f, 1);
    SceneObject* fig = BuildGalleryFigure(e, *scene, "Unit " + std::to_string(i),
                                          {float(col) * 1.6f - 3.2f, 0, float(row) * 1.8f - 2.5f}, color);
    auto* bar = fig->AddComponent<WorldBar>();
    bar->offset = {0, 2.5f, 0};
    // Fills run from 0 to 1 in sixths and repeat every seven units, so empty, partial and full
    // bars are all drawn.
    bar->fill = float(i % 7) / 6.f;
    auto* label = e.CreateObject("Label", &fig->GetTransform())->AddComponent<TextLabel3D>();
    // Levels go from 1 to 9 and start over, so unit 9 shows "Lv 1" again.
    label->text = "Lv " + std::to_string(i % 9 + 1);
    label->offset = {0, 2.9f, 0};
  }
  auto* confetti = e.CreateObjectIn(*scene, "Confetti")->AddComponent<ParticleSystem>();
  confetti->GetTransform().SetPosition({0, 6, 3});
  // Looping keeps the confetti coming for as many frames as the benchmark asks.
  confetti->loop = true;
  confetti->emissionRate = 120;
  confetti->look = ParticleLook::Square;
  confetti->shape = ParticleShape::Box;
  confetti->boxSize = {8, 0.2f, 6};
  confetti->lifetime = {3, 3};
  confetti->gravity = {0, -2, 0};
  confetti->Play();
  if (!withInterface) return;
  using namespace engine::ui;
  Canvas* canvas = UIBuilder::CreateCanvas(e, "Canvas");
  Transform* root = &canvas->GetTransform();
  // One panel sprite serves all the panels and buttons below.
  auto panel = SpriteFactory::Panel(PanelStyle{});
  for (int i = 0; i < 6; ++i) {
    UIImage* p = UIBuilder::CreateImage(e, "Panel", root, panel);
    // Panels sit 150 apart and are 120 high, which leaves gaps of 30; the offsets run from -100 to
    // -850.
    p->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100.f - 150.f * float(i)}, {900, 120});
    UIBuilder::CreateText(e, "Text", &p->GetTransform(), "Level " + std::to_string(i + 1) + " - 12.5K gold", 44,
                          {0.3f, 0.2f, 0.1f, 1})
        ->GetComponent<RectTransform>()
        ->Stretch();
  }
  for (int i = 0; i < 3; ++i)
    UIBuilder::CreateButton(e, "Button", root, "BUY", panel)
        ->GetComponent<RectTransform>()
        ->Place({0.5f, 0}, {-330.f + 330.f * float(i), 160}, {300, 160});
}

void BM_BattleFrame(benchmark::State& state) {
  // This must come before the window is opened, since SDL picks its video driver when video
  // starts. The last argument replaces a value already in the environment, so the run is offscreen
  // regardless.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions wo;
  wo.hidden = true;
  wo.samples = int(state.range(0));
  auto window = Window::Open(wo, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  {
    // The engine is declared after the window it attaches to, so it is destroyed first, while the
    // window still exists.
    Engine e;
    if (!window->Attach(e, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    e.System<RenderSystem>().samples = int(state.range(0));  // even on a software rasteriser
    BuildBattle(e, state.range(1) != 0);
    for (int i = 0; i < 3; ++i) {  // uploads and caches settle
      e.Step(1 / 60.f);
      window->Present();
    }
    for (auto _ : state) {
      e.Step(1 / 60.f);
      // Presenting is inside the timed loop, so the figure covers the whole frame and not just the
      // engine's step.
      window->Present();
    }
    // These counters describe the last frame alone, not an average over the run. They are read
    // before the engine goes out of scope, as the reference comes from its render system.
    const RenderStats& s = e.System<RenderSystem>().LastStats();
    state.counters["draws"] = s.drawCalls;
    state.counters["meshes"] = s.meshesDrawn;
    state.counters["quads"] = s.spriteQuads;
    state.counters["uiTris"] = s.uiTriangles;
    state.counters["uploads"] = s.meshUploads + s.textureUploads;
  }
}

}  // namespace

// The first and second runs differ only in multisampling, the first and third only in the
// interface, so each difference gives the cost of one.
BENCHMARK(BM_BattleFrame)->Args({4, 1})->Args({1, 1})->Args({4, 0})->Unit(benchmark::kMillisecond);
