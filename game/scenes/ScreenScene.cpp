#include "game/scenes/ScreenScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/SceneStage.h"

namespace game {

engine::SceneObject* BuildScreenScene(engine::Scene& scene, const std::string& rootName, glm::vec4 clearColor) {
  engine::Engine& e = engine::Engine::Current();
  SceneStage stage;
  stage.clearColor = clearColor;
  BuildSceneStage(scene, stage);  // its event system lets the pointer reach the buttons and ads
  auto* root = e.CreateObjectIn(scene, rootName);
  root->AddComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
  root->AddComponent<engine::ui::RectTransform>()->Stretch();
  return root;
}

}  // namespace game
