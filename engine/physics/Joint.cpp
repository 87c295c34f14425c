/*
 * Registers a joint with the physics system while it is enabled. The broken mark is cleared before
 * registering, so enabling a broken joint again starts it unbroken.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (system_) system_->Unregister(*this);
}

void Joint::OnEnable() {
  broken_ = false;
  if (auto* e = Engine::CurrentOrNull()) e->System<PhysicsSystem>().Register(*this);
}

void Joint::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Joint::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
