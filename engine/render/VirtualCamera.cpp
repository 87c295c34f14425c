#include "engine/render/VirtualCamera.h"

#include "engine/core/MathUtil.h"
#include "engine/render/LiveList.h"

namespace engine {
namespace {
uint64_t gSerial = 0;
}

VirtualCamera::~VirtualCamera() { LiveList<VirtualCamera>::Remove(this); }

void VirtualCamera::OnEnable() {
  serial_ = ++gSerial;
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
    if (glm::dot(d, d) > 1e-10f) return math::LookRotation(d);
  }
  return GetTransform().Rotation();
}

}  // namespace engine
