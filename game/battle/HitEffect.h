#pragma once
// Flashes a unit's renderers white each time it takes damage.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Champion;
namespace engine {
class MeshRenderer;
}

class HitEffect : public engine::Behaviour {
 public:
  float duration = 0.5f;  // seconds
  float intensity = 0.8f;  // flash strength at the start, 0..1
  engine::Ref<Champion> sufferDamageObjectEvent;  // the unit whose damage flashes; may be empty
  std::vector<engine::Ref<engine::MeshRenderer>> rends;

  void Play();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnSufferDamage(Champion* c, int amount);
};
