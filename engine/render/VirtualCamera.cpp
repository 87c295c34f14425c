/*
 * Enabled cameras sit in LiveList<VirtualCamera>, each stamped with a rising serial by OnEnable,
 * and Live scans that list for the winner. The pose is worked out from follow and lookAt on each
 * call, so it keeps up with moving targets.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/render/LiveList.h"

namespace engine {
namespace {
// The engine's count of activations: the latest of equal priorities wins.
struct ActivationSerial final : EngineSystem {
  uint64_t last = 0;
};
uint64_t NextSerial() {
  if (Engine* e = Engine::CurrentOrNull()) return ++e->System<ActivationSerial>().last;
  // With no current engine the count is kept per thread; it starts at 1, so 0 means never enabled.
  thread_local uint64_t detached = 0;
  return ++detached;
}
}  // namespace

VirtualCamera::~VirtualCamera() { LiveList<VirtualCamera>::Remove(this); }

void VirtualCamera::OnEnable() {
  serial_ = NextSerial();
  LiveList<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() { LiveList<VirtualCamera>::Remove(this); }

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : LiveList<VirtualCamera>::Items())
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->serial_ > best->serial_))
      best = v;
  return best;
}

glm::vec3 VirtualCamera::PosePosition() const {
  if (follow) return follow->Position() + followOffset;
  return GetTransform().Position();
}

glm::quat VirtualCamera::PoseRotation() const {
  if (lookAt) {
    glm::vec3 d = lookAt->Position() - PosePosition();
    // A target within 0.00001 units of the pose gives no usable direction, so the object's own
    // rotation is kept.
    if (glm::dot(d, d) > 1e-10f) return math::LookRotation(d);
  }
  return GetTransform().Rotation();
}

}  // namespace engine
