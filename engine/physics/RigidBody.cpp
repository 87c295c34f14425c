/*
 * Gives access to a body's motion whether or not its Bullet body exists yet: velocities go
 * straight to the body when there is one and into pending fields otherwise. Enabling registers the
 * component with the current engine's physics system, and disabling, destroying or destructing it
 * unregisters it while system_ is set.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (system_) system_->Unregister(*this);
}

void RigidBody::OnEnable() {
  if (auto* e = Engine::CurrentOrNull()) e->System<PhysicsSystem>().Register(*this);
}

void RigidBody::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void RigidBody::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

glm::vec3 RigidBody::Velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void RigidBody::SetVelocity(const glm::vec3& v) {
  if (body_) {
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect.
    body_->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

glm::vec3 RigidBody::AngularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngular_; }

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (body_) {
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
  } else {
    pendingAngular_ = w;
  }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less counts as 1, which keeps the impulse division defined.
  float m = mass > 0 ? mass : 1.f;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Scaled by mass so that the mass cancels out when the force is applied: 3 units/s^2 on mass 2
    // stores a force of 6.
    case ForceMode::Acceleration: pendingForce_ += force * m; break;
    // An impulse of 6 on mass 2 adds 3 to the velocity, also before the body is built.
    case ForceMode::Impulse: SetVelocity(Velocity() + force / m); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
  }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: pendingTorque_ += torque; break;
    case ForceMode::Impulse:
      if (body_) {
        body_->applyTorqueImpulse(ToBt(torque));
        body_->activate(true);
      } else {
        pendingAngular_ += torque;
      }
      break;
    case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); break;
  }
}

// Without a Bullet body this reports awake.
bool RigidBody::IsSleeping() const { return body_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace engine
