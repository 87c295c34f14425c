#pragma once
// The settings and pause panel: sound and vibration switches that persist in the store and take
// effect at once, and pause/resume of the whole game (time and sound).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UISettings : public engine::Behaviour {
 public:
  // Store keys, integers: 1 on, 0 off; absent reads as on.
  static constexpr const char* kSoundOn = "Sound On";
  static constexpr const char* kVibrationOn = "Vibration On";

  // Inspector-set (by the scene builder).
  engine::Ref<engine::SceneObject> pauseGamePanel;  // shown while paused; may be empty
  engine::Ref<engine::ui::Toggle> soundToggle, vibrationToggle;
  engine::Ref<engine::ui::Text> reportText;  // where the last report went; may be empty

  // True while the panel has paused the game; only the panel sets it.
  static bool IsPause();

  void SetSoundToggle(bool value);
  void SetVibrationToggle(bool value);
  void PauseGame();
  void ResumeGame();
  // "Report a problem": asks the program for a bug report and shows its path (or why not).
  void ReportProblem();

  static bool StoredSoundOn();
  static bool StoredVibrationOn();

 protected:
  void OnCreate() override;
  void OnStart() override;
};
