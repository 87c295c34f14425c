/*
 * Turns a key press into a click on its button, once a raycast at the button's centre shows that
 * the button itself would take the tap.
 */
#include "game/ui/HudShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuery.h"

bool HudShortcuts::IsReachable(engine::ui::Button& button) {
  auto* rect = button.GetSceneObject().GetComponent<engine::ui::RectTransform>();
  // Without a rect there is no centre to test, so the button counts as out of reach.
  if (!rect) return false;
  // A tap on the button's centre would reach it: no popup or panel lies over it.
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  const engine::ui::UIRaycastHit hit =
      engine::ui::EventSystem::Raycast(engine::Engine::Current(), rect->ScreenCenter(), screen);
  // Compared with the button itself, so a hit handled by another control refuses the key.
  return hit.handlerComponent == &button;
}

void HudShortcuts::OnUpdate() {
  auto press = [this](const Required<engine::ui::Button>& b, const char* field) {
    if (auto* btn = b.Need(*this, field); btn && IsReachable(*btn)) engine::ui::UIQuery::Click(*btn);
  };
  // Separate tests let several keys act in one frame, with reach checked afresh for each.
  if (engine::Input::GetKeyDown("space")) press(fightBtn, "fightBtn");
  if (engine::Input::GetKeyDown("1")) press(buyMeleeBtn, "buyMeleeBtn");
  if (engine::Input::GetKeyDown("2")) press(buyRangeBtn, "buyRangeBtn");
}
