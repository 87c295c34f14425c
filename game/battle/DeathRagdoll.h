#pragma once
// Swaps a unit's animated body for its physics ragdoll, which takes over the pose the body had
// at that moment. Which moment (the unit's death, an animation event) the template decides.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/framework/Wiring.h"
#include "game/battle/CopyBones.h"

namespace engine {
class SceneObject;
}

class DeathRagdoll : public engine::Behaviour {
 public:
  bool copyBone = true;          // copy the animated pose onto the ragdoll
  bool preCopyBones = true;      // pair the bones at creation rather than at the first activation
  bool disableOriginal = true;   // hide the animated body when the ragdoll takes over
  bool canActiveMultipleTimes = false;
  Required<engine::SceneObject> original;  // the animated body
  Required<engine::SceneObject> ragdoll;    // the physics body, built inactive

  engine::Event<> onActiveRagdoll;
  engine::Event<> onActiveOriginal;
  engine::Event<const std::string&> onDeath;  // the death reason

  bool ActiveRagdoll(const std::string& deathReason);
  bool ActiveRagdoll() { return ActiveRagdoll(std::string()); }
  bool ActiveOriginal();
  int ActiveCount() const { return activeCount; }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  bool Wired();
  void PairBones();

  Orbex::CopyBones::Bones originalBones, ragdollBones;
  int activeCount = 0;
};
