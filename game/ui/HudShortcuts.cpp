#include "game/ui/HudShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuery.h"

bool HudShortcuts::IsReachable(engine::ui::Button& button) {
  auto* rect = button.GetSceneObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return false;
  // A tap on the button's centre would reach it: no popup or panel lies over it.
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  const engine::ui::UIRaycastHit hit =
      engine::ui::EventSystem::Raycast(engine::Engine::Current(), rect->ScreenCenter(), screen);
  return hit.handlerComponent == &button;
}

void HudShortcuts::OnUpdate() {
  auto press = [this](const Required<engine::ui::Button>& b, const char* field) {
    if (auto* btn = b.Need(*this, field); btn && IsReachable(*btn)) engine::ui::UIQuery::Click(*btn);
  };
  using engine::PadButton;
  const engine::Input& in = engine::Engine::Current().GetInput();
  if (in.KeyDown("space") || in.PadButtonDown(PadButton::Start)) press(fightBtn, "fightBtn");
  if (in.KeyDown("1") || in.PadButtonDown(PadButton::LeftTrigger)) press(buyMeleeBtn, "buyMeleeBtn");
  if (in.KeyDown("2") || in.PadButtonDown(PadButton::RightTrigger)) press(buyRangeBtn, "buyRangeBtn");
}
