#pragma once
// Finding and pressing controls by object name, for the automation script and tests.
// "Clickable" means what a player could click: live, under a live canvas, not faded out
// (group alpha and graphic alpha above 0), with a rect that overlaps the screen, interactable.
#include <string_view>

#include "engine/ui/Button.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class UIQuery {
 public:
  // The first live button on an object of that name (load order, then hierarchy order).
  static Button* FindButton(Engine& engine, std::string_view name);
  // Visible to a player: see above (interactable aside).
  static bool IsVisible(const Component& widget);
  static bool IsClickable(const Button& button);
  // Clicks the named button if it is clickable; false (and nothing happens) otherwise.
  static bool ClickButton(Engine& engine, std::string_view name);
  static bool Click(Button& button);
};

}  // namespace engine::ui
