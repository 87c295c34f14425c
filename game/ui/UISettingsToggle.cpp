#include "game/ui/UISettingsToggle.h"

#include "engine/core/SceneObject.h"

void UISettingsToggle::OnCreate() {
  if (!toggle) toggle = GetSceneObject().GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* t = toggle.Get();
  if (!t) return;
  t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &UISettingsToggle::OnToggleValueChange));
  OnToggleValueChange(t->IsOn());
}

void UISettingsToggle::OnToggleValueChange(bool value) {
  if (auto* off = toggleOffGraphic.Get()) off->SetActive(!value);
  if (auto* on = toggleOnGraphic.Get()) on->SetActive(value);
}
