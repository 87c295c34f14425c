#include "engine/ui/Button.h"

namespace engine::ui {

Event<Button&>& Button::AnyClick() {
  static Event<Button&> event;
  return event;
}

bool Button::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return false;
  Punch();
  Ref<Button> self(this);
  onClick.Invoke();
  if (self) AnyClick().Invoke(*this);
  return true;
}

}  // namespace engine::ui
