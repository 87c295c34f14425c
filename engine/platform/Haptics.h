#pragma once
// The haptics service: preset feedback types, a global on/off switch, and a record of what played
// (desktops have no vibration motor, so the record is what tests and tools look at). When a game
// controller is attached, presets may also rumble it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticType {
  Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact, None
};

const char* ToString(HapticType type);

// One entry of the record.
struct HapticEvent {
  enum class Kind { Preset, Vibrate, StopAll, StopContinuous } kind = Kind::Preset;
  HapticType type = HapticType::None;  // for presets
  bool rumbled = false;                // a controller rumbled too
};

class Haptics {
 public:
  // Plays a preset. fallbackToVibrate: where presets are unsupported, vibrate plainly instead
  // (desktops support presets, so it only matters on devices without them). alsoRumble: let an
  // attached controller rumble. Nothing happens while haptics are off or for HapticType::None.
  static void PlayHaptic(HapticType type, bool fallbackToVibrate = true, bool alsoRumble = true);
  // A plain vibration.
  static void PlayVibrate();
  static void StopAllHaptics(bool alsoRumble = true);
  static void StopContinuousHaptic(bool alsoRumble = true);

  static void SetHapticsActive(bool on);
  static bool HapticsActive();

  // The controller to rumble (an SDL_GameController*), or null for none. Not owned.
  static void AttachController(void* sdlGameController);

  static const std::vector<HapticEvent>& Played();
  static void ClearRecord();
  // Back to the start state: active, nothing recorded, no controller.
  static void Reset();
};

}  // namespace engine
