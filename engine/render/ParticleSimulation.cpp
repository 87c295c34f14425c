#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSimulation::OnAnimate(const TimeState& time) {
  // Particles only show, and each system draws from its own random source: unseen, they wait.
  if (const Engine* e = Engine::CurrentOrNull(); e && !e->Presenting()) return;
  // Copy-free walk: Simulate never enables or disables components.
  bool moving = false;
  for (ParticleSystem* p : LiveList<ParticleSystem>::Items()) {
    p->Simulate(p->useRealTime ? time.realDeltaTime : time.deltaTime);
    // A burst (a hit, a death) shows at the full rate; an endless effect is ambient decoration.
    moving = moving || (!p->loop && (p->IsEmitting() || p->ParticleCount() > 0));
  }
  if (moving)
    if (Engine* e = Engine::CurrentOrNull()) e->KeepAwake();
}

}  // namespace engine
