#include "game/scenes/FightSpeedView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/scenes/MainScene.h"
#include "game/ui/FightSpeed.h"

void AddFightSpeed(MainSceneParts& parts) {
  auto& e = engine::Engine::Current();
  engine::Transform* canvas = parts.hudCanvas;
  if (!canvas) return;
  // On the canvas itself, not under the top or bottom bar: it stays during the fight, which is
  // when it is wanted.
  auto face = engine::ui::SpriteFactory::RoundedRect(32, {1.f, 0.78f, 0.3f, 1}, {0.95f, 0.55f, 0.15f, 1}, 5,
                                                     {0.1f, 0.08f, 0.2f, 0.9f});
  auto* btn = engine::ui::UIBuilder::CreateButton(e, "speedBtn", canvas, "x1", std::move(face));
  btn->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place({1, 1}, {-110, -390}, {170, 120});
  auto* speed = btn->GetSceneObject().AddComponent<FightSpeed>();
  speed->speedBtn = btn;
  if (engine::Transform* label = btn->GetTransform().Find("Label"))
    speed->speedTxt = label->GetSceneObject().GetComponent<engine::ui::Text>();
}
