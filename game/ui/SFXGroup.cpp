#include "game/ui/SFXGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/UISettings.h"

void SFXGroup::Play() {
  engine::SoundSource* s = source.Need(*this, "source");
  if (!s) return;
  // The click is heard over a paused game (its source ignores the pause's mute), so it follows
  // the sound switch itself.
  s->mute = !UISettings::StoredSoundOn();
  s->Play();  // Play restarts a clip that already plays
}

void SFXChild::OnCreate() {
  if (!buttonTrigger) buttonTrigger = GetSceneObject().GetComponent<engine::ui::Button>();
  if (auto* b = buttonTrigger.Get()) b->onClick.Add(engine::Callable<void()>::Bind(this, &SFXChild::Play));
  if (auto* t = toggleTrigger.Get()) t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &SFXChild::OnToggle));
}

void SFXChild::Play() {
  if (SFXGroup* g = sfxGroup.Need(*this, "sfxGroup")) g->Play();
}

void SFXForEveryButton::AttachAll() {
  SFXGroup* g = group.Need(*this, "group");
  if (!g) return;
  engine::Engine& e = engine::Engine::Current();
  for (engine::ui::Button* b : e.FindAll<engine::ui::Button>(true)) {
    ButtonFeedback::AddTo(b->GetSceneObject());
    if (b->GetSceneObject().GetComponent<SFXChild>()) continue;
    auto* child = b->GetSceneObject().AddComponent<SFXChild>();
    child->sfxGroup = g;
    child->buttonTrigger = b;
  }
  for (engine::ui::Toggle* t : e.FindAll<engine::ui::Toggle>(true)) {
    ButtonFeedback::AddTo(t->GetSceneObject());
    if (t->GetSceneObject().GetComponent<SFXChild>()) continue;
    engine::Engine::BuildScope scope(e);  // the trigger is set before the child's creation hook
    auto* child = t->GetSceneObject().AddComponent<SFXChild>();
    child->sfxGroup = g;
    child->toggleTrigger = t;
  }
}
