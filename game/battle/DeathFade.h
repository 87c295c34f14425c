#pragma once
// What a player sees of a death: the body falls (a ragdoll simulated for a short while, pushed
// back from the blow), then sinks into the ground and is hidden. The physics runs only while
// the body falls, so a field full of dead units costs nothing.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class SceneObject;
class RigidBody;
class BlobShadow;
}  // namespace engine

class DeathFade : public engine::Behaviour {
 public:
  Required<engine::SceneObject> body;       // what falls and fades (the ragdoll or the animated model)
  Optional<engine::SceneObject> floor;      // ground shown while the ragdoll falls; may be empty
  Optional<engine::RigidBody> kickBody;     // pushed at the start of the fall; may be empty
  Optional<engine::BlobShadow> shadow;      // fades with the body; may be empty
  float kick = 2.5f;       // world units per second, backwards (against the unit's facing) and up
  float fallTime = 1.0f;   // game seconds of simulation
  float fadeTime = 0.6f;   // game seconds to sink out of sight
  float sinkDepth = 0.9f;  // world units

  void Play();
  bool IsPlaying() const { return playing_; }

 protected:
  void OnDisable() override;

 private:
  engine::Routine Fall();
  void Settle();
  bool playing_ = false;
};
