/*
 * A click sets a flag that the waiting routine polls once a frame.
 */
#include "game/ui/FocusButtonTutorial.h"

#include "engine/core/SceneObject.h"

void FocusButtonTutorial::OnCreate() {
  // A button wired beforehand wins over the one on this object.
  if (!focusButton) focusButton = GetSceneObject().GetComponent<engine::ui::Button>();
  if (auto* b = focusButton.Need(*this, "focusButton")) b->onClick.Add(engine::Callable<void()>::Bind(this, &FocusButtonTutorial::OnClicked));
}

void FocusButtonTutorial::OnClicked() { clicked = true; }

engine::Routine FocusButtonTutorial::ShowAndWaitButtonClicked() {
  engine::Ref<engine::SceneObject> self(&GetSceneObject());
  self.Get()->SetActive(true);
  co_await WaitButtonClicked();
  // The object may be destroyed during the wait, so the reference is looked up again before
  // hiding.
  if (auto* o = self.Get()) o->SetActive(false);
}

engine::Routine FocusButtonTutorial::WaitButtonClicked() {
  // Forgets earlier presses, which would otherwise end the wait at once.
  clicked = false;
  // The routine's host is not this object, so it may outlive this component.
  engine::Ref<FocusButtonTutorial> self(this);
  while (self && !self.Get()->clicked) co_await engine::NextFrame{};
}
