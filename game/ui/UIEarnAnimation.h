#pragma once
// The payout animation of a result screen: on the trigger "Earn" the coin badge pops and the
// earned label punches. Stands where an animation controller would, with the same trigger.
#include <string>

#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

class UIEarnAnimation : public engine::Behaviour {
 public:
  Optional<engine::SceneObject> coin;      // the coin badge; may be empty
  Optional<engine::SceneObject> label;     // the earned label; may be empty
  Optional<engine::SoundSource> coinSFX;  // plays coinClip on the payout; may be empty
  std::shared_ptr<engine::SoundClip> coinClip;

  // Only "Earn" plays anything; other names are ignored.
  void SetTrigger(const std::string& name);
  int EarnCount() const { return earnCount; }

 private:
  int earnCount = 0;  // how many times the payout played
};
