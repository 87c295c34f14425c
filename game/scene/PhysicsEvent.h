#pragma once
// Relays the physics contacts of its object as events: PhysicsEvent all four, Hitbox3D the
// trigger contacts of its own collider with other bodies.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "game/scene/SceneEvents.h"

namespace engine {
class Collider;
}

class PhysicsEvent : public engine::Behaviour {
 public:
  EventCollider onTriggerEnter, onTriggerExit;
  EventCollision onCollisionEnter, onCollisionExit;

  void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(other); }
  void OnCollisionEnter(const engine::Collision& c) override { onCollisionEnter.Invoke(c); }
  void OnCollisionExit(const engine::Collision& c) override { onCollisionExit.Invoke(c); }
};

namespace Orbex {

class Hitbox3D : public engine::Behaviour {
 public:
  Required<engine::Collider> coll;  // its own collider; the first one on the object when empty
  EventCollider onTriggerEnter, onTriggerExit;

  void SetColliderActive(bool value);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnCreate() override;

 private:
  bool IsOwnBody(const engine::Collider& other) const;
};

}  // namespace Orbex
