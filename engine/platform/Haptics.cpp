/*
 * Sends short vibrations to an attached SDL controller and keeps a list of what was asked for,
 * which tests can read. The switch, controller and list live in one state per engine, or per
 * thread when no engine is current, and S() looks it up on each call. Play calls pick a strength,
 * try the rumble, then append an event; they do nothing while the switch is off. Stop calls append
 * their event whatever the switch says.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Each engine's switch, controller and record (a thread with no engine has its own).
struct HapticsState final : EngineSystem {
  bool active = true;
  SDL_GameController* controller = nullptr;
  std::vector<HapticEvent> played;
};

// A controller attached under one engine is not seen while another is current.
HapticsState& S() {
  if (Engine* e = Engine::CurrentOrNull()) return e->System<HapticsState>();
  thread_local HapticsState detached;
  return detached;
}

// Rumble strength (low and high frequency motors, 0..1) and length in milliseconds per preset.
struct Rumble {
  float low, high;
  uint32_t ms;
};

Rumble RumbleFor(HapticType t) {
  switch (t) {
    case HapticType::Selection: return {0.0f, 0.2f, 20};
    case HapticType::Success: return {0.3f, 0.5f, 120};
    case HapticType::Warning: return {0.4f, 0.4f, 150};
    case HapticType::Failure: return {0.6f, 0.3f, 250};
    case HapticType::LightImpact: return {0.1f, 0.3f, 30};
    case HapticType::MediumImpact: return {0.3f, 0.5f, 45};
    case HapticType::HeavyImpact: return {0.7f, 0.7f, 60};
    case HapticType::RigidImpact: return {0.2f, 0.9f, 25};
    case HapticType::SoftImpact: return {0.5f, 0.1f, 70};
    case HapticType::None: break;
  }
  return {0, 0, 0};
}

// True only when SDL took the rumble, which it reports with 0. A missing controller or a zero
// length gives false without calling SDL.
bool DoRumble(const Rumble& r) {
  SDL_GameController* c = S().controller;
  if (!c || r.ms == 0) return false;
  // Scales 0..1 to SDL's 16-bit range and cuts the fraction: 0.3 becomes 19660. Strengths above 1
  // would not fit in Uint16.
  return SDL_GameControllerRumble(c, Uint16(r.low * 0xFFFF), Uint16(r.high * 0xFFFF), r.ms) == 0;
}

}  // namespace

const char* ToString(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
    case HapticType::None: return "None";
  }
  return "None";
}

void Haptics::PlayHaptic(HapticType type, bool fallbackToVibrate, bool alsoRumble) {
  (void)fallbackToVibrate;  // presets are always available here
  if (!S().active || type == HapticType::None) return;
  HapticEvent e;
  e.type = type;
  if (alsoRumble) e.rumbled = DoRumble(RumbleFor(type));
  S().played.push_back(e);
}

void Haptics::PlayVibrate() {
  if (!S().active) return;
  HapticEvent e;
  e.kind = HapticEvent::Kind::Vibrate;
  e.rumbled = DoRumble({0.6f, 0.6f, 400});
  S().played.push_back(e);
}

void Haptics::StopAllHaptics(bool alsoRumble) {
  HapticEvent e;
  e.kind = HapticEvent::Kind::StopAll;
  // Zero strength on both motors ends a running rumble. The event is recorded even with no
  // controller.
  if (alsoRumble && S().controller) e.rumbled = SDL_GameControllerRumble(S().controller, 0, 0, 0) == 0;
  S().played.push_back(e);
}

void Haptics::StopContinuousHaptic(bool alsoRumble) {
  HapticEvent e;
  e.kind = HapticEvent::Kind::StopContinuous;
  if (alsoRumble && S().controller) e.rumbled = SDL_GameControllerRumble(S().controller, 0, 0, 0) == 0;
  S().played.push_back(e);
}

void Haptics::SetHapticsActive(bool on) {
  // Ends a running rumble only when going from on to off, so it must come before the assignment
  // that overwrites the old value.
  if (!on && S().active && S().controller) SDL_GameControllerRumble(S().controller, 0, 0, 0);
  S().active = on;
}

bool Haptics::HapticsActive() { return S().active; }
void Haptics::AttachController(void* c) { S().controller = static_cast<SDL_GameController*>(c); }
// A reference to the live list: later plays and ClearRecord change what the caller holds.
const std::vector<HapticEvent>& Haptics::Played() { return S().played; }
void Haptics::ClearRecord() { S().played.clear(); }

void Haptics::Reset() {
  S().active = true;
  S().controller = nullptr;
  S().played.clear();
}

}  // namespace engine
