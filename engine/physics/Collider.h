#pragma once
// Base of every collider: a shape on its scene object's layer, solid or trigger, that the
// physics world keeps in step with the object's Transform (world position, rotation, scale).
// A collider takes part while it is enabled and its object is active in the hierarchy; a
// disabled collider is never hit by a query and takes part in no contact.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
 public:
  Collider();  // out of line: the Bullet members are incomplete here
  ~Collider() override;

  glm::vec3 center{0};  // shape centre in the object's local space (scaled with it)
  bool isTrigger = false;  // reports overlaps (OnTriggerEnter/Exit) instead of blocking
  // Contact filter on top of the layer matrix: two colliders meet only when each one's group
  // has a bit in the other's mask. A mask of 0 leaves the collider to ray casts alone, so it
  // costs no contact generation (pointer targets, drag planes).
  uint32_t collisionGroup = 1;
  uint32_t collisionMask = 0xFFFFFFFFu;
  // Simulated apart, with the other isolated colliders only (bodies that only show, such as a
  // falling ragdoll and its floor): no ray, controller or other collider sees it, and the main
  // world's searches and steps never walk it. A body is isolated when any of its parts is.
  bool isolated = false;

  // Ray against this collider alone (triggers included). False when it is not live.
  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;

  // The body that moves this collider: a RigidBody on its own object or the nearest ancestor.
  RigidBody* AttachedRigidBody() const;
  // The same as of the last physics sync (no parent walk): what contact code reads per pair.
  RigidBody* SyncedRigidBody() const { return attachedBody_; }
  // World-space centre of the shape (after scale and rotation).
  glm::vec3 WorldCenter() const;

 protected:
  // Raw shape fields, compared every sync so that field edits take effect without a call.
  using ShapeParams = std::array<float, 6>;
  virtual ShapeParams Params() const = 0;
  // A fresh Bullet shape for these fields and the object's lossy scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class RigidBody;
  friend class CharacterController;
  // Character controllers stay upright whatever their object's rotation, and never join a body.
  virtual bool Upright() const { return false; }

  PhysicsSystem* system_ = nullptr;  // set while registered
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own world object; null while part of a body
  RigidBody* ownerBody_ = nullptr;  // body whose compound shape holds this collider, may be null
  // AttachedRigidBody() as of the last sync, for the broadphase filter and contacts, which ask it
  // for every pair; may be null.
  RigidBody* attachedBody_ = nullptr;
  int childIndex_ = -1;             // index in the owner's compound
  ShapeParams builtParams_{};
  glm::vec3 builtScale_{0};
  bool builtTrigger_ = false;
  int builtLayer_ = -1;
  uint32_t builtGroup_ = 0, builtMask_ = 0;
  bool builtIsolated_ = false;
  bool builtRaysOnly_ = false;  // its object is in the rays-only world (mask 0)
  uint64_t syncedVersion_ = 0;  // Transform::Version() last pushed to Bullet
  bool shapeDirty_ = true;
};

}  // namespace engine
