/*
 * Passes haptic requests on to the engine, with a cooldown on the preset only; the button and
 * toggle forms hook PlayHaptic to their control at creation.
 */
#include "game/merge/HapticShortcut.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void HapticShortcut::PlayHaptic() {
  const double now = engine::Time::time();
  // A call during the cooldown is dropped, not queued: after one at 2.0 with a cooldown of 0.5,
  // 2.3 is ignored and 2.5 plays.
  if (now < hapticReadyTime) return;
  // A preset or nothing: no plain vibration in its place, and no controller rumble.
  engine::Haptics::PlayHaptic(hapticType, false, false);
  hapticReadyTime = now + hapticCooldown;
}

void HapticShortcut::PlayVibrate() { engine::Haptics::PlayVibrate(); }
void HapticShortcut::StopAllHaptics(bool alsoRumble) { engine::Haptics::StopAllHaptics(alsoRumble); }
void HapticShortcut::StopContinuousHaptic(bool alsoRumble) { engine::Haptics::StopContinuousHaptic(alsoRumble); }
void HapticShortcut::SetHapticsActive(bool status) { engine::Haptics::SetHapticsActive(status); }

void HapticShortcutButton::OnCreate() {
  if (!btn) btn = GetSceneObject().GetComponent<engine::ui::Button>();
  if (auto* b = btn.Need(*this, "btn")) b->onClick.Add(engine::Callable<void()>::Bind<HapticShortcut>(this, &HapticShortcut::PlayHaptic));
}

void HapticShortcutToggle::OnCreate() {
  if (!toggle) toggle = GetSceneObject().GetComponent<engine::ui::Toggle>();
  if (auto* t = toggle.Need(*this, "toggle"))
    t->onValueChanged.Add(engine::Callable<void(bool)>::Bind(this, &HapticShortcutToggle::OnValueChanged));
}

// The new value is ignored, so switching off ticks just as switching on does.
void HapticShortcutToggle::OnValueChanged(bool) { PlayHaptic(); }
