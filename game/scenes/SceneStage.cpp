/*
 * Sets up what a scene needs to be seen and clicked: a tagged camera aimed at a point, a light and
 * the event system.
 */
#include "game/scenes/SceneStage.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/EventSystem.h"

engine::Camera* BuildSceneStage(engine::Scene& scene, const SceneStage& stage) {
  engine::Engine& e = engine::Engine::Current();
  auto* camObj = e.CreateObjectIn(scene, "Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = stage.fieldOfView;
  cam->clearColor = stage.clearColor;
  // The view direction is lookAt minus eye, so the two points must differ; the defaults give (0,
  // -11.5, 10), down and forward.
  camObj->GetTransform().SetPositionAndRotation(stage.eye, engine::math::LookRotation(stage.lookAt - stage.eye));

  auto* sun = e.CreateObjectIn(scene, stage.sunName);
  sun->AddComponent<engine::Light>();
  sun->GetTransform().SetRotation(engine::math::Euler(stage.sunEuler.x, stage.sunEuler.y, stage.sunEuler.z));
  engine::ui::EventSystem::Ensure(e);
  return cam;
}
