/*
 * Runs a click: the button's own listeners first, then those of the engine-wide event.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {
struct AnyClickEvent final : EngineSystem {
  Event<Button&> event;
};
}  // namespace

Event<Button&>& Button::AnyClick() {
  if (Engine* e = Engine::CurrentOrNull()) return e->System<AnyClickEvent>().event;
  thread_local Event<Button&> detached;
  return detached;
}

bool Button::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return false;
  Punch();
  // A listener may destroy this button; the Ref then tests false and AnyClick is skipped.
  Ref<Button> self(this);
  onClick.Invoke();
  if (self) AnyClick().Invoke(*this);
  return true;
}

}  // namespace engine::ui
