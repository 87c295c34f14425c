/*
 * Finds the collider at creation and passes trigger contacts on through an own-body filter.
 */
#include "game/scene/PhysicsEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/framework/Wiring.h"

namespace Orbex {

void Hitbox3D::OnCreate() {
  if (!coll) coll = GetSceneObject().GetComponent<engine::Collider>();
  coll.Need(*this, "coll");
}

void Hitbox3D::SetColliderActive(bool value) {
  if (coll.Need(*this, "coll")) coll->SetEnabled(value);
}

// Without a rigid body of its own nothing counts as own: two colliders that both lack a body must
// not match through equal null pointers.
bool Hitbox3D::IsOwnBody(const engine::Collider& other) const {
  const engine::Collider* own = coll.Get();
  const engine::RigidBody* body = own ? own->AttachedRigidBody() : nullptr;
  return body && other.AttachedRigidBody() == body;
}

void Hitbox3D::OnTriggerEnter(engine::Collider& other) {
  if (!IsOwnBody(other)) onTriggerEnter.Invoke(other);
}

void Hitbox3D::OnTriggerExit(engine::Collider& other) {
  if (!IsOwnBody(other)) onTriggerExit.Invoke(other);
}

}  // namespace Orbex
