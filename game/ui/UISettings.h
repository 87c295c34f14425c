#pragma once
// The settings and pause panel: sound and vibration switches, the render scale and the language,
// which persist in the store and take effect at once, and pause/resume of the whole game (time
// and sound).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderScale.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/Wiring.h"

class UISettings : public engine::Behaviour {
 public:
  // Store keys, integers: 1 on, 0 off; absent reads as on.
  static constexpr const char* kSoundOn = "Sound On";
  static constexpr const char* kVibrationOn = "Vibration On";
  // Store key, a string: "Auto", "High" or "Low"; absent or unknown reads as Auto.
  static constexpr const char* kRenderScale = "Render Scale";

  // Inspector-set (by the scene builder).
  Optional<engine::SceneObject> pauseGamePanel;  // shown while paused
  Required<engine::ui::Toggle> soundToggle, vibrationToggle;
  // The panel and the buttons that open and pause it, for the scene's own bindings; the
  // operations here do not use them.
  Optional<engine::SceneObject> settingPanel;
  Optional<engine::ui::Button> settingBtn, pauseBtn;
  Optional<engine::ui::Text> renderScaleLabel;  // shows the render scale's choice
  Optional<engine::ui::Text> reportText;  // where the last report went
  Optional<engine::ui::Text> languageLabel;  // the language shown, in its own name

  // True while the panel has paused the game; only the panel sets it.
  static bool IsPause();

  void SetSoundToggle(bool value);
  void SetVibrationToggle(bool value);
  void SetRenderScale(engine::RenderScaleMode mode);
  // Auto, High, Low, Auto, ...: the render scale's button.
  void NextRenderScale();
  // The next of the strings table's languages (after the last, the first): every text shows in
  // it at once and the choice is kept.
  void NextLanguage();
  void PauseGame();
  void ResumeGame();
  // "Report a problem": asks the program for a bug report and shows its path (or why not).
  void ReportProblem();

  static bool StoredSoundOn();
  static bool StoredVibrationOn();
  // Sets the listener volume and the haptics from the stored switches; called as every scene
  // loads, so scenes without this panel (loading screen, bonus, intro) honour them from frame one.
  static void ApplyStoredSettings();
  static engine::RenderScaleMode StoredRenderScale();

 protected:
  void OnCreate() override;
  void OnStart() override;
};
