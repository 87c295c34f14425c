#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::OnAnimate(const TimeState& time) {
  // Particles only show, and each system draws from its own random source: unseen, they wait.
  if (const Engine* e = Engine::CurrentOrNull(); e && !e->Presenting()) return;
  // Copy-free walk: Simulate never enables or disables components.
  for (ParticleSystem* p : LiveList<ParticleSystem>::Items())
    p->Simulate(p->useRealTime ? time.realDeltaTime : time.deltaTime);
}

}  // namespace engine
