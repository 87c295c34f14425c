#pragma once
// Many buttons sharing one click sound: the group holds the source, each button's child plays it.
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class SFXGroup : public engine::Behaviour {
 public:
  Required<engine::SoundSource> source;

  void Play();
};

// Gives every button and switch of the live scenes that has none a child of `group` and its press
// feedback (ButtonFeedback), on the first frame, when the scene's builders and creation hooks
// have made all of them.
class SFXForEveryButton : public engine::Behaviour {
 public:
  Required<SFXGroup> group;

  void AttachAll();

 protected:
  void OnStart() override { AttachAll(); }
};

class SFXChild : public engine::Behaviour {
 public:
  Required<SFXGroup> sfxGroup;
  // The button on this object when left empty; none on a switch's child.
  Optional<engine::ui::Button> buttonTrigger;
  // A switch clicks too; its value changes are the trigger.
  Optional<engine::ui::Toggle> toggleTrigger;

  // Plays the group's sound from its start, even when it already plays.
  void Play();

 protected:
  void OnCreate() override;

 private:
  void OnToggle(bool) { Play(); }
};
