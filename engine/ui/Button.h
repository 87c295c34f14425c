#pragma once
// A clickable control. A click is a press and release over the button while it is interactable,
// or Click() from code (the automation script), which behaves the same.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  bool playClickSound = true;  // read by the listener of AnyClick (the game's click sound)

  // Every button's click, after its own listeners: one place for click sounds and haptics.
  static Event<Button&>& AnyClick();

  // Clicks as a player would; false (and nothing happens) when not interactable.
  bool Click();

  void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine::ui
