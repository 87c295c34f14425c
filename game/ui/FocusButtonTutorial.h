#pragma once
// One button the tutorial shows on its own and waits on until the player presses it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/framework/Wiring.h"

class FocusButtonTutorial : public engine::Behaviour {
 public:
  Required<engine::ui::Button> focusButton;  // the button on this object when left empty

  // Shows this object, waits for a press, hides it again. Runs on the caller's host, since
  // this object is hidden at its end.
  engine::Routine ShowAndWaitButtonClicked();
  engine::Routine WaitButtonClicked();

 protected:
  void OnCreate() override;

 private:
  void OnClicked();
  bool clicked = false;
};
