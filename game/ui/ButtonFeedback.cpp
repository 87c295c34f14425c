#include "game/ui/ButtonFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/framework/BoardHaptics.h"
#include "game/merge/HapticShortcut.h"

void ButtonFeedback::AddTo(engine::SceneObject& control) {
  if (!control.GetComponent<ButtonFeedback>()) control.AddComponent<ButtonFeedback>();
}

void ButtonFeedback::AddToAll(engine::SceneObject& root) {
  for (engine::ui::Button* b : root.GetComponentsInChildren<engine::ui::Button>(true)) AddTo(b->GetSceneObject());
  for (engine::ui::Toggle* t : root.GetComponentsInChildren<engine::ui::Toggle>(true)) AddTo(t->GetSceneObject());
}

void ButtonFeedback::OnCreate() {
  haptic = !GetSceneObject().GetComponent<HapticShortcutButton>();
  engine::Ref<ButtonFeedback> self(this);
  if (auto* b = GetSceneObject().GetComponent<engine::ui::Button>()) {
    b->onClick.Add([self] {
      if (auto* f = self.Get()) f->OnPress();
    });
  } else if (auto* t = GetSceneObject().GetComponent<engine::ui::Toggle>()) {
    // A switch's own haptic may sit on another object of its look (a tab's face).
    for (HapticShortcutToggle* h : engine::Engine::Current().FindAll<HapticShortcutToggle>(true))
      if (h->toggle.Get() == t || (!h->toggle && &h->GetSceneObject() == &GetSceneObject())) haptic = false;
    // In a group (tabs) only the one pressed on answers, not the one the group turns off.
    engine::Ref<engine::ui::Toggle> toggle(t);
    t->onValueChanged.Add([self, toggle](bool on) {
      if (auto* f = self.Get(); f && (on || !toggle || !toggle->Group())) f->OnPress();
    });
  }
}

void ButtonFeedback::OnPress() {
  ++presses;
  if (haptic) BoardHaptics::Play(BoardHaptics::Kind::Selection);
  // Real time: a paused or sped-up game must not stretch the press. A press during the last one
  // restarts it from the rest size.
  punch.Kill(true);
  punch = engine::Tween::PunchScale(&GetTransform(), glm::vec3(kPunch, kPunch, 0), kPunchSeconds, 6, 0.5f)
              .SetRealTime()
              .SetLink(this);
}
