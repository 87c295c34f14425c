#include "engine/render/ParticleSimulation.h"

#include "engine/render/LiveList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::OnAnimate(const TimeState& time) {
  // Copy-free walk: Simulate never enables or disables components.
  for (ParticleSystem* p : LiveList<ParticleSystem>::Items())
    p->Simulate(p->useRealTime ? time.realDeltaTime : time.deltaTime);
}

}  // namespace engine
