/*
 * Keeps a collider registered with the physics system while it is enabled, and casts rays against
 * its shape alone. Raycast syncs first, then takes the shape's pose from its own Bullet object or,
 * when a body holds the shape, from that body.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Collider::Collider() = default;

Collider::~Collider() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnEnable() {
  if (auto* e = Engine::CurrentOrNull()) e->System<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->Unregister(*this);
}

RigidBody* Collider::AttachedRigidBody() const { return GetComponentInParent<RigidBody>(); }

glm::vec3 Collider::WorldCenter() const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * (center * t.LossyScale());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!system_ || !IsActiveAndEnabled()) return false;
  float len = glm::length(ray.direction);
  // Written as negated comparisons so that a NaN length or distance is refused too.
  if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
  glm::vec3 dir = ray.direction / len;
  // Field edits take effect at a sync, so shape_ and object_ are read after it.
  system_->Sync();
  if (!shape_) return false;
  // The shape's world pose: its own object, or its child slot in the body's compound.
  btTransform pose;
  if (object_) {
    pose = object_->getWorldTransform();
  } else if (ownerBody_ && ownerBody_->Body()) {
    glm::vec3 scale = GetTransform().LossyScale();
    pose = ownerBody_->Body()->getWorldTransform() *
           btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
  } else {
    return false;
  }
  float t;
  glm::vec3 n;
  if (!physics_detail::RayShape(*shape_, pose, ray.origin, dir, maxDistance, t, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidBody = AttachedRigidBody();
  // dir has unit length, so t is in world units: a ray with direction (0, 0, 2) that hits 3 units
  // away reports 3, not 1.5.
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  return true;
}

}  // namespace engine
