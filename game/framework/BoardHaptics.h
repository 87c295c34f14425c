#pragma once
// The haptic presets the boards play. Goes to the platform's haptics service once one is
// installed; every play is also counted, so board rules can be checked without a device.
#include <functional>
#include <map>

class BoardHaptics {
 public:
  enum class Kind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

  static void Play(Kind kind);
  // Plays unless this kind last played less than `gap` real seconds ago: for what may fire many
  // times a frame (the blows of a full field).
  static void PlayAtMost(Kind kind, float gap);
  static int Count(Kind kind);  // plays of this engine
  // Where plays go (the platform haptics service); empty: counted only.
  static void SetPlayer(std::function<void(Kind)> player);
};
