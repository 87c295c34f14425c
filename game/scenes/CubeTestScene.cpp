/*
 * Sets up a small stage with a ground plane and a cube board, plus a driver object that feeds the
 * board cubes. The driver adds kStartCubes of them on start and one more for each press of A. It
 * reaches the board through a Ref that BuildCubeTestScene sets after adding the component; while
 * that Ref is empty, both paths do nothing.
 */
#include "game/scenes/SceneStage.h"
#include "game/scenes/CubeTestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ToonPalette.h"
#include "game/merge/MergeCube.h"
#include "game/templates/DrawBoardTemplate.h"

namespace {
constexpr int kStartCubes = 4;

class CubeTestDriver : public engine::Behaviour {
 public:
  engine::Ref<MergeCube> board;

 protected:
  void OnStart() override {
    for (int i = 0; i < kStartCubes; ++i)
      if (auto* b = board.Get()) b->AddCube();
  }
  void OnUpdate() override {
    if (engine::Input::GetKeyDown("a"))
      if (auto* b = board.Get()) b->AddCube();
  }
};
}  // namespace

void BuildCubeTestScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  BuildSceneStage(scene, {.eye = {0, 9, -5.5f},
                          .lookAt = {0, 0, 0.3f},
                          .fieldOfView = 50,
                          .clearColor = {0.3f, 0.32f, 0.4f, 1},
                          .sunEuler = {50, 20, 0},
                          .sunName = "Sun"});
  auto* ground = e.CreateObjectIn(scene, "Ground");
  ground->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({20, 20}, {1, 1, 1, 1}),
                                             ToonPalette::Toon({0.4f, 0.45f, 0.55f, 1}));
  engine::SceneObject* root = e.Instantiate(DrawBoardTemplate::MakeCubeBoard(3, 3, 1.5f));
  // Instantiate is not told which scene to use, so the board is moved explicitly to live with the
  // rest of this one.
  e.MoveToScene(root, scene);
  auto* driver = e.CreateObjectIn(scene, "CubeTestDriver")->AddComponent<CubeTestDriver>();
  // The MergeCube is looked up on the template's root object itself.
  driver->board = root->GetComponent<MergeCube>();
}
