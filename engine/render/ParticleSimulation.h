#pragma once
// Steps every live particle system in the animate phase (8), with or without a renderer.
#include "engine/core/Engine.h"

namespace engine {

class ParticleSimulation : public EngineSystem {
 public:
  int Order() const override { return 50; }  // after tweens and animation moved the emitters
  void OnAnimate(const TimeState& time) override;
};

}  // namespace engine
