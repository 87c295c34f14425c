#pragma once
// Shows one of two graphics for a toggle's state: the "on" look while on, the "off" look while off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/framework/Wiring.h"

class UISettingsToggle : public engine::Behaviour {
 public:
  Required<engine::ui::Toggle> toggle;  // the toggle on this object when left empty
  Required<engine::SceneObject> toggleOffGraphic, toggleOnGraphic;

  void OnToggleValueChange(bool value);

 protected:
  void OnCreate() override;
};
