#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

constexpr int kMaxSlides = 4;  // collide-and-slide iterations per Move

// Whether the controller is blocked by this object: solid, live, on a colliding layer, not itself.
bool Blocks(const btCollisionObject* self, const btCollisionObject* o, int layer, const PhysicsSystem& sys) {
  if (!o || o == self) return false;
  if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
  if (!physics_detail::GroupsMeet(self->getBroadphaseHandle(), o->getBroadphaseHandle())) return false;
  Collider* c = PhysicsSystem::ColliderOf(o, 0);
  if (!c) return false;
  if (c->isTrigger) return false;
  // Colliders carried by the unit itself (weapons, limbs) never block it.
  const auto* me = static_cast<const Collider*>(self->getUserPointer());
  if (c->GetTransform().IsChildOf(&me->GetTransform())) return false;
  return sys.LayersCollide(layer, c->GetSceneObject().Layer());
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
  const btCollisionObject* self = nullptr;
  const PhysicsSystem* system = nullptr;
  int layer = 0;
  btVector3 dir{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(self, static_cast<const btCollisionObject*>(proxy->m_clientObject), layer, *system);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching a surface we are moving along or away from does not block.
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsSystem* system = nullptr;
  int layer = 0;
  float deepest = 0;           // most negative distance seen
  btVector3 push{0, 0, 0};     // unit direction out of the deepest overlap

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(self, static_cast<const btCollisionObject*>(proxy->m_clientObject), layer, *system);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = float(cp.getDistance());
    if (d < deepest) {
      deepest = d;
      // normalWorldOnB points from the second object towards the first.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

}  // namespace

Collider::ShapeParams CharacterController::Params() const {
  return {center.x, center.y, center.z, radius, height, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale) const {
  return MakeCapsuleShape(radius, height, CapsuleDirection::Y, scale);
}

CollisionFlags CharacterController::Move(const glm::vec3& delta) {
  if (!IsActiveAndEnabled() || !system_) {
    Log::Warning("CharacterController.Move called on an inactive controller on '" + GetSceneObject().Name() + "'");
    return CollisionNone;
  }
  if (glm::length(delta) < minMoveDistance) return CollisionNone;
  PhysicsSystem& sys = *system_;
  sys.SyncSolid(*this);
  if (!object_ || !shape_) return CollisionNone;
  auto* capsule = static_cast<btConvexShape*>(shape_.get());
  btCollisionWorld& world = sys.WorldOf(*this);
  const int layer = GetSceneObject().Layer();
  const btQuaternion upright = btQuaternion::getIdentity();
  const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));

  const glm::vec3 start = ToGlm(object_->getWorldTransform().getOrigin());
  glm::vec3 pos = start;
  glm::vec3 target = start + delta;
  uint32_t flags = CollisionNone;
  for (int i = 0; i < kMaxSlides; ++i) {
    glm::vec3 step = target - pos;
    float len = glm::length(step);
    if (len < 1e-6f) break;
    glm::vec3 dir = step / len;
    btVector3 from = ToBt(pos), to = ToBt(target);
    SweepCallback cb(from, to);
    cb.self = object_.get();
    cb.system = &sys;
    cb.layer = layer;
    cb.dir = ToBt(dir);
    world.convexSweepTest(capsule, btTransform(upright, from), btTransform(upright, to), cb, 0);
    if (!cb.hasHit()) {
      pos = target;
      break;
    }
    glm::vec3 n = ToGlm(cb.m_hitNormalWorld);
    n = glm::length(n) > 1e-12f ? glm::normalize(n) : -dir;
    if (n.y >= cosSlope) flags |= CollisionBelow;
    else if (n.y <= -cosSlope) flags |= CollisionAbove;
    else flags |= CollisionSides;
    // Stop at the surface, keep the skin between, and slide what is left along the surface.
    pos += dir * (len * float(cb.m_closestHitFraction));
    pos += n * skinWidth;
    glm::vec3 rest = target - pos;
    rest -= n * glm::dot(rest, n);
    target = pos + rest;
  }

  // Push out of anything we ended up inside (spawned overlapping, or a collider moved onto us).
  for (int i = 0; i < 3; ++i) {
    object_->setWorldTransform(btTransform(upright, ToBt(pos)));
    PenetrationCallback pc;
    pc.self = object_.get();
    pc.system = &sys;
    pc.layer = layer;
    world.contactTest(object_.get(), pc);
    if (pc.deepest > -1e-3f) break;
    glm::vec3 push = ToGlm(pc.push);
    if (glm::length(push) < 1e-6f) break;
    pos += glm::normalize(push) * (-pc.deepest + skinWidth * 0.5f);
  }

  Transform& t = GetTransform();
  glm::vec3 offset = t.Rotation() * (center * t.LossyScale());
  t.SetPosition(pos - offset);
  object_->setWorldTransform(btTransform(upright, ToBt(pos)));
  world.updateSingleAabb(object_.get());
  syncedVersion_ = t.Version();

  float dt = 0;
  if (auto* e = Engine::CurrentOrNull())
    dt = e->Phase() == FramePhase::Physics ? e->GetTime().fixedDeltaTime : e->GetTime().deltaTime;
  velocity_ = dt > 0 ? (pos - start) / dt : glm::vec3(0);
  flags_ = CollisionFlags(flags);
  grounded_ = (flags & CollisionBelow) != 0;
  return flags_;
}

}  // namespace engine
