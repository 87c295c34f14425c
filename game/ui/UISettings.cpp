/*
 * Keeps the player's choices in the engine's preference store and applies them to sound, haptics,
 * rendering and text. The static readers supply defaults for absent keys, and the setters both
 * store a value and apply it. OnCreate hooks up the switches, then OnStart pushes every stored
 * choice through those same setters. Pausing is separate: it changes the time scale and the volume
 * but leaves the store alone.
 */
#include "game/ui/UISettings.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ProblemReporter.h"
#include "engine/render/RenderSystem.h"
#include "game/data/Strings.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/LocalizedText.h"

namespace {
engine::PreferenceStore& Store() { return engine::Engine::Current().Store(); }
// Returned by reference so that PauseGame and ResumeGame assign through it, while the static
// IsPause reads it without a panel.
bool& Paused() { return PerEngine<struct SettingsPause, bool>(); }
void Write(const char* key, bool on) {
  const int value = on ? 1 : 0;
  // Skips the save when nothing changes, as when OnStart reapplies the stored values. The HasKey
  // test lets a first choice be written even if it equals what an absent key reads as.
  if (Store().HasKey(key) && Store().GetInt(key) == value) return;
  Store().SetInt(key, value);
  // A switch is a choice the player expects kept, even if the game is killed next.
  Store().Save();
}
}  // namespace

bool UISettings::IsPause() { return Paused(); }
bool UISettings::StoredSoundOn() { return Store().GetInt(kSoundOn, 1) == 1; }
bool UISettings::StoredVibrationOn() { return Store().GetInt(kVibrationOn, 1) == 1; }

void UISettings::ApplyStoredSettings() {
  // Only reads the store, unlike the setters, which may write to it.
  engine::AudioListener::SetVolume(StoredSoundOn() ? 1.f : 0.f);
  engine::Haptics::SetHapticsActive(StoredVibrationOn());
}

engine::RenderScaleMode UISettings::StoredRenderScale() {
  engine::RenderScaleMode mode = engine::RenderScaleMode::Auto;
  if (!Store().HasKey(kRenderScale)) return mode;
  const std::string text = Store().GetString(kRenderScale);
  // The fallback relies on a failed parse leaving mode at Auto, its initial value.
  if (!engine::ParseRenderScaleMode(text, mode))
    engine::Log::Warning("settings: unknown render scale \"" + text + "\", using Auto");
  return mode;
}

void UISettings::OnCreate() {
  if (auto* t = soundToggle.Need(*this, "soundToggle")) {
    // The handler is added before SetIsOn, so a change made there already reaches it.
    t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &UISettings::SetSoundToggle));
    t->SetIsOn(StoredSoundOn());
  }
  if (auto* t = vibrationToggle.Need(*this, "vibrationToggle")) {
    t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &UISettings::SetVibrationToggle));
    t->SetIsOn(StoredVibrationOn());
  }
}

// The stored choices apply even where the switches did not change at creation.
void UISettings::OnStart() {
  SetSoundToggle(StoredSoundOn());
  SetVibrationToggle(StoredVibrationOn());
  SetRenderScale(StoredRenderScale());
}

void UISettings::SetSoundToggle(bool value) {
  Write(kSoundOn, value);
  engine::AudioListener::SetVolume(value ? 1.f : 0.f);
}

void UISettings::SetVibrationToggle(bool value) {
  Write(kVibrationOn, value);
  engine::Haptics::SetHapticsActive(value);
}

void UISettings::ReportProblem() {
  std::string answer;
  // The same string is filled in whether or not the write succeeds, and is passed to either
  // message. The report is written even without a label to show it.
  const bool ok = engine::Engine::Current().System<engine::ProblemReporter>().Write("Report a problem", answer);
  if (auto* t = reportText.Get()) Localization::Localize(t, ok ? "settings.reportSaved" : "settings.reportFailed", {answer});
}

void UISettings::SetRenderScale(engine::RenderScaleMode mode) {
  const std::string name = engine::RenderScaleModeName(mode);
  // OnStart calls this with the stored mode, so an unchanged name must not cause a save. An
  // unknown stored text is replaced here by the name of the fallback.
  if (Store().GetString(kRenderScale) != name) {
    Store().SetString(kRenderScale, name);
    Store().Save();
  }
  // Headless there is no renderer: the choice is only kept.
  if (auto* rs = engine::Engine::Current().FindSystem<engine::RenderSystem>()) rs->renderScale.SetMode(mode);
  if (auto* label = renderScaleLabel.Get()) {
    std::string key = "settings." + name;
    // Text keys are lower case, so "High" becomes "settings.high". The cast matters because
    // tolower is undefined for negative char values.
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    Localization::Localize(label, key);
  }
}

void UISettings::NextLanguage() {
  const std::vector<std::string> all = Strings::Languages();
  auto at = std::find(all.begin(), all.end(), Strings::Language());
  // A current language that is not in the list also leads to the first one. With three languages,
  // index 1 goes to 2, and 2 goes back to 0.
  const std::string next = at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
  Strings::SetLanguage(next);
  if (auto* label = languageLabel.Get()) Localization::Localize(label, "language." + Strings::Language());
}

void UISettings::NextRenderScale() {
  using M = engine::RenderScaleMode;
  // Steps from the stored choice, not the renderer's, so cycling also works headless.
  const M now = StoredRenderScale();
  SetRenderScale(now == M::Auto ? M::High : now == M::High ? M::Low : M::Auto);
}

void UISettings::PauseGame() {
  Paused() = true;
  if (auto* p = pauseGamePanel.Get()) p->SetActive(true);
  engine::Time::SetTimeScale(0);
  // Mutes the listener directly instead of through SetSoundToggle, which would store the silence
  // as the player's choice.
  engine::AudioListener::SetVolume(0);
}

void UISettings::ResumeGame() {
  Paused() = false;
  if (auto* p = pauseGamePanel.Get()) p->SetActive(false);
  // Time resumes at 1 whatever the scale was before the pause.
  engine::Time::SetTimeScale(1);
  // The stored switch serves as the volume: 1 is full, and 0 keeps a muted game silent.
  engine::AudioListener::SetVolume(static_cast<float>(Store().GetInt(kSoundOn, 1)));
}
