/*
 * Adds a button to the HUD and attaches a FightSpeed component to it, giving it the button and its
 * label. Without a HUD canvas nothing is built; without a safe area the button goes straight on
 * the canvas, and without a corner it is simply not listed there.
 */
#include "game/scenes/FightSpeedView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SettingsParts.h"
#include "game/ui/HudCornerButtons.h"
#include "game/ui/FightSpeed.h"

void AddFightSpeed(MainSceneParts& parts) {
  auto& e = engine::Engine::Current();
  engine::Transform* canvas = parts.hudCanvas;
  if (!canvas) return;
  // With the small corner buttons (not under the top or bottom bar, which hide in the fight, when
  // it is wanted most).
  engine::Transform* parent = HudSafeArea(parts) ? HudSafeArea(parts) : canvas;
  auto face = engine::ui::SpriteFactory::RoundedRect(32, {1.f, 0.78f, 0.3f, 1}, {0.95f, 0.55f, 0.15f, 1}, 5,
                                                     {0.1f, 0.08f, 0.2f, 0.9f});
  auto* btn = engine::ui::UIBuilder::CreateButton(e, "speedBtn", parent, "x1", std::move(face));
  auto* rect = btn->GetSceneObject().GetComponent<engine::ui::RectTransform>();
  rect->Place({1, 1}, {-110, -390}, {130, 130});
  if (auto* corner = HudCorner(parts)) corner->buttons.emplace_back(rect);
  auto* speed = btn->GetSceneObject().AddComponent<FightSpeed>();
  speed->speedBtn = btn;
  // The label is found by its child name, so renaming it would leave speedTxt unset and the
  // caption at its initial x1.
  if (engine::Transform* label = btn->GetTransform().Find("Label"))
    speed->speedTxt = label->GetSceneObject().GetComponent<engine::ui::Text>();
}
