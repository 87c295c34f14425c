#include "game/scenes/ScreenScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::SceneObject* BuildScreenScene(engine::Scene& scene, const std::string& rootName, glm::vec4 clearColor) {
  engine::Engine& e = engine::Engine::Current();
  e.CreateObjectIn(scene, "Main Camera")->AddComponent<engine::Camera>()->clearColor = clearColor;
  engine::ui::EventSystem::Ensure(e);  // the pointer reaches the buttons and the ads' close button
  auto* root = e.CreateObjectIn(scene, rootName);
  root->AddComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
  root->AddComponent<engine::ui::RectTransform>()->Stretch();
  return root;
}

}  // namespace game
