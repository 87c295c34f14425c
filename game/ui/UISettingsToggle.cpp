/*
 * Keeps two graphics opposite to each other by listening to a toggle, which it looks up on its own
 * object if none was wired.
 */
#include "game/ui/UISettingsToggle.h"

#include "engine/core/SceneObject.h"

void UISettingsToggle::OnCreate() {
  if (!toggle) toggle = GetSceneObject().GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* t = toggle.Need(*this, "toggle");
  if (!t) return;
  t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &UISettingsToggle::OnToggleValueChange));
  // Sets the graphics for the starting state, without waiting for a first change.
  OnToggleValueChange(t->IsOn());
}

void UISettingsToggle::OnToggleValueChange(bool value) {
  if (auto* off = toggleOffGraphic.Need(*this, "toggleOffGraphic")) off->SetActive(!value);
  if (auto* on = toggleOnGraphic.Need(*this, "toggleOnGraphic")) on->SetActive(value);
}
