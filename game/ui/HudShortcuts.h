#pragma once
// Keyboard shortcuts for the main buttons of the HUD: space fights, 1 and 2 buy a melee or a
// ranged unit. A key does what a click would, and nothing when the button is hidden, locked or
// covered by a popup that would stop a tap.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/Button.h"

class HudShortcuts : public engine::Behaviour {
 public:
  Required<engine::ui::Button> fightBtn, buyMeleeBtn, buyRangeBtn;

  void OnUpdate() override;
  // Whether a tap on the button's centre would land on it.
  static bool IsReachable(engine::ui::Button& button);
};
