#include "game/ui/ButtonFeedback.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/merge/BoardHaptics.h"
#include "game/merge/HapticShortcut.h"

void ButtonFeedback::AddToAll(engine::SceneObject& root) {
  for (engine::ui::Button* b : root.GetComponentsInChildren<engine::ui::Button>(true))
    if (!b->GetSceneObject().GetComponent<ButtonFeedback>()) b->GetSceneObject().AddComponent<ButtonFeedback>();
}

void ButtonFeedback::OnCreate() {
  haptic = !GetSceneObject().GetComponent<HapticShortcutButton>();
  if (auto* b = GetSceneObject().GetComponent<engine::ui::Button>()) {
    engine::Ref<ButtonFeedback> self(this);
    b->onClick.Add([self] {
      if (auto* f = self.Get()) f->OnPress();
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
