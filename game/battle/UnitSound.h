#pragma once
// One sound slot of a unit (attack, appear, death): the clip named by the unit's data, loaded
// at start and played on demand through the game's effect sounds. One clip starts at most
// kMaxStarts times within kWindow of real time, whichever units ask: thirty units striking in one
// frame sound like a clash, not like one blow thirty times louder.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class UnitSound : public engine::Component {
 public:
  static constexpr int kMaxStarts = 2;
  static constexpr double kWindow = 0.06;  // real seconds

  std::string clip;  // effect sound name; empty plays nothing
  float volume = 1;  // 0..1
  int playCount = 0;  // plays since creation (those the limit let through), for tests and the dump

  void Load(const std::string& name) { clip = name; }
  void Play();

  // How a named clip reaches the speakers; installed by the art code (silent when unset).
  static void SetPlayer(std::function<void(const std::string& clip, float volume, engine::Component& at)> player);

 private:
  static bool Admit(const std::string& clip);
};
