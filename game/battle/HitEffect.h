#pragma once
// A unit's answer to a blow: its renderers flash white and sparks fly; its death throws up a puff.
// Both buzz lightly, at most once per gap of real time for the whole field, so thirty units
// fighting do not turn the phone into a rattle.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

class Champion;
namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class HitEffect : public engine::Behaviour {
 public:
  float duration = 0.5f;  // seconds
  float intensity = 0.8f;  // flash strength at the start, 0..1
  Optional<Champion> sufferDamageObjectEvent;  // the unit whose damage flashes; may be empty
  std::vector<Required<engine::MeshRenderer>> rends;
  Optional<engine::ParticleSystem> sparks;     // burst at each blow; may be empty
  Optional<engine::ParticleSystem> deathPuff;  // at the death; may be empty
  static constexpr float kHitHapticGap = 0.25f;   // real seconds
  static constexpr float kDeathHapticGap = 0.15f;

  void Play();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnSufferDamage(Champion* c, int amount);
  void OnDead(Champion* c);
};
