#include "game/ui/HudShortcuts.h"

#include "engine/core/Input.h"
#include "engine/ui/UIQuery.h"

void HudShortcuts::OnUpdate() {
  auto press = [](const engine::Ref<engine::ui::Button>& b) {
    if (auto* btn = b.Get()) engine::ui::UIQuery::Click(*btn);
  };
  if (engine::Input::GetKeyDown("space")) press(fightBtn);
  if (engine::Input::GetKeyDown("1")) press(buyMeleeBtn);
  if (engine::Input::GetKeyDown("2")) press(buyRangeBtn);
}
