#pragma once
// Plays a haptic preset on demand, at most once per cooldown of game time (so not while the game
// is paused, and a fast sweep over many slots ticks a few times, not on every slot); and its two
// forms that play it on a button's click or on any change of a toggle.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class HapticShortcut : public engine::Behaviour {
 public:
  engine::HapticType hapticType = engine::HapticType::Selection;
  float hapticCooldown = 0;  // game seconds between two haptics
  double hapticReadyTime = 0;  // game time before which no new haptic plays

  void PlayHaptic();
  void PlayVibrate();
  void StopAllHaptics(bool alsoRumble);
  void StopContinuousHaptic(bool alsoRumble);
  void SetHapticsActive(bool status);
};

class HapticShortcutButton : public HapticShortcut {
 public:
  Required<engine::ui::Button> btn;  // the button on this object when left empty

 protected:
  void OnCreate() override;
};

class HapticShortcutToggle : public HapticShortcut {
 public:
  Required<engine::ui::Toggle> toggle;  // the toggle on this object when left empty

 protected:
  void OnCreate() override;

 private:
  void OnValueChanged(bool);
};
