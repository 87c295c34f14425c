#pragma once
// The settings and pause panel: sound and vibration switches that persist in the store and take
// effect at once, and pause/resume of the whole game (time and sound).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/framework/Wiring.h"

class UISettings : public engine::Behaviour {
 public:
  // Store keys, integers: 1 on, 0 off; absent reads as on.
  static constexpr const char* kSoundOn = "Sound On";
  static constexpr const char* kVibrationOn = "Vibration On";

  // Inspector-set (by the scene builder).
  Optional<engine::SceneObject> pauseGamePanel;  // shown while paused
  Required<engine::ui::Toggle> soundToggle, vibrationToggle;

  // True while the panel has paused the game; only the panel sets it.
  static bool IsPause();

  void SetSoundToggle(bool value);
  void SetVibrationToggle(bool value);
  void PauseGame();
  void ResumeGame();

  static bool StoredSoundOn();
  static bool StoredVibrationOn();

 protected:
  void OnCreate() override;
  void OnStart() override;
};
