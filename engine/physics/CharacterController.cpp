/*
 * Moves an upright capsule by sweeping it through the Bullet world, sliding along what it hits and
 * then pushing it out of leftover overlaps. Move first syncs, then either replays its remembered
 * result or runs the queries and remembers a new one; both paths end by writing the pose to the
 * Transform and the Bullet object. Blocks filters the sweep, the overlap test and the gathering of
 * blockers alike, so a remembered result is checked against the same kind of colliders the queries
 * stop at.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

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
template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares bits, not values: 0 and -0 count as different, and a NaN equals an identical NaN. A
  // needless mismatch costs just a fresh sweep.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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

// Padding bytes would hold arbitrary values and upset the memcmp in Move.
static_assert(sizeof(physics_detail::MoveBlocker) == sizeof(void*) + 18 * sizeof(float), "compared bytewise");

// Collects the solid colliders whose broadphase box meets a box, as a Move's queries would see them.
struct ReachCallback : btBroadphaseAabbCallback {
  const btCollisionObject* self = nullptr;
  const PhysicsSystem* system = nullptr;
  int layer = 0;
  btVector3 lo, hi;
  std::vector<physics_detail::MoveBlocker>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    // The tree's boxes are padded: only a proxy's own box counts.
    if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi)) return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Blocks(self, o, layer, *system)) return true;
    const btTransform& w = o->getWorldTransform();
    const btMatrix3x3& b = w.getBasis();
    physics_detail::MoveBlocker v{o, {}};
    float* f = v.pose.data();
    for (int i = 0; i < 3; ++i) *f++ = float(w.getOrigin()[i]);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) *f++ = float(b[r][c]);
    // The box is kept beside the pose so that a blocker whose box changes while its transform
    // stays put still spoils the match.
    for (int i = 0; i < 3; ++i) *f++ = float(proxy->m_aabbMin[i]);
    for (int i = 0; i < 3; ++i) *f++ = float(proxy->m_aabbMax[i]);
    out->push_back(v);
    return true;
  }
};

void Grow(btVector3& lo, btVector3& hi, const btConvexShape& shape, const btVector3& at) {
  btVector3 a, b;
  shape.getAabb(btTransform(btQuaternion::getIdentity(), at), a, b);
  lo.setMin(a);
  hi.setMax(b);
}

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
  // The test is strict, so with the default of 0 even a zero delta goes on to the push-out below.
  // A move refused here leaves the flags and velocity of the earlier Move in place.
  if (glm::length(delta) < minMoveDistance) return CollisionNone;
  PhysicsSystem& sys = *system_;
  // The start position is read from the Bullet object, not from the Transform, so the sync has to
  // come before it.
  sys.SyncSolid(*this);
  if (!object_ || !shape_) return CollisionNone;
  auto* capsule = static_cast<btConvexShape*>(shape_.get());
  btCollisionWorld& world = sys.WorldOf(*this);
  const int layer = GetSceneObject().Layer();
  const btQuaternion upright = btQuaternion::getIdentity();
  const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));

  const glm::vec3 start = ToGlm(object_->getWorldTransform().getOrigin());
  btVector3 ownLo, ownHi;
  capsule->getAabb(btTransform(upright, ToBt(start)), ownLo, ownHi);
  // The own box is part of the key because a rebuilt shape could land at the same address as the
  // old one.
  const std::array<float, 14> in = {start.x, start.y, start.z, delta.x, delta.y, delta.z, skinWidth, slopeLimit,
                                    float(ownLo.x()), float(ownLo.y()), float(ownLo.z()),
                                    float(ownHi.x()), float(ownHi.y()), float(ownHi.z())};
  ReachCallback reach;
  reach.self = object_.get();
  reach.system = &sys;
  reach.layer = layer;
  reach.out = &scratch_;
  auto gather = [&](const std::array<float, 6>& box) {
    scratch_.clear();
    reach.lo = btVector3(box[0], box[1], box[2]);
    reach.hi = btVector3(box[3], box[4], box[5]);
    world.getBroadphase()->aabbTest(reach.lo, reach.hi, reach);
    // The broadphase may report the same objects in another order; sorting by address makes two
    // gathers comparable byte for byte, and std::less orders even unrelated pointers.
    std::sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) {
      return std::less<const void*>()(a.object, b.object);
    });
  };

  glm::vec3 pos = start;
  uint32_t flags = CollisionNone;
  bool replayed = false;
  // The cheap key is tested first. The blockers are then gathered again in the remembered box, so
  // one that moved, appeared or left forces a new sweep.
  if (memo_.valid && memo_.world == &world && memo_.shape == capsule && SameBits(memo_.in, in)) {
    gather(memo_.reach);
    if (scratch_.size() == memo_.blockers.size() &&
        (scratch_.empty() || std::memcmp(scratch_.data(), memo_.blockers.data(), scratch_.size() * sizeof(Blocker)) == 0)) {
      pos = memo_.end;
      flags = memo_.flags;
      replayed = true;
    }
  }
  if (!replayed) {
    btVector3 lo = ownLo, hi = ownHi;  // grows over every box the queries below look in
    glm::vec3 target = start + delta;
    // Each pass sweeps towards the target and, on a hit, bends the target along the surface. If
    // the last pass still hits something, what is left of the move is dropped.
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
      Grow(lo, hi, *capsule, from);
      Grow(lo, hi, *capsule, to);
      world.convexSweepTest(capsule, btTransform(upright, from), btTransform(upright, to), cb, 0);
      if (!cb.hasHit()) {
        pos = target;
        break;
      }
      glm::vec3 n = ToGlm(cb.m_hitNormalWorld);
      n = glm::length(n) > 1e-12f ? glm::normalize(n) : -dir;
      // With the default limit of 45 degrees cosSlope is about 0.707: a 30 degree slope has n.y
      // 0.87 and is ground, a 60 degree one has 0.5 and is a side.
      if (n.y >= cosSlope) flags |= CollisionBelow;
      else if (n.y <= -cosSlope) flags |= CollisionAbove;
      else flags |= CollisionSides;
      // Stop at the surface, keep the skin between, and slide what is left along the surface.
      pos += dir * (len * float(cb.m_closestHitFraction));
      pos += n * skinWidth;
      // Removes the part of the remainder that points into the surface. Going from (0, 0, 0) to
      // (2, 0, 2) with a wall normal (-1, 0, 0), fraction 0.5 and skin 0.01, pos is (0.99, 0, 1),
      // rest shrinks from (1.01, 0, 1) to (0, 0, 1), and the new target is (0.99, 0, 2).
      glm::vec3 rest = target - pos;
      rest -= n * glm::dot(rest, n);
      target = pos + rest;
    }

    // Push out of anything we ended up inside (spawned overlapping, or a collider moved onto us).
    for (int i = 0; i < 3; ++i) {
      // contactTest uses the object's own transform, so each round has to place the object at pos
      // before asking.
      object_->setWorldTransform(btTransform(upright, ToBt(pos)));
      Grow(lo, hi, *capsule, ToBt(pos));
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

    // Padded, so a collider just short of touching still counts as one the result depended on.
    const btScalar pad = btScalar(skinWidth + 0.01f);
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    memo_.valid = true;
    memo_.world = &world;
    memo_.shape = capsule;
    memo_.in = in;
    // Stored as floats before gathering, so that a later replay asks about exactly the same box.
    memo_.reach = {float(lo.x()), float(lo.y()), float(lo.z()), float(hi.x()), float(hi.y()), float(hi.z())};
    gather(memo_.reach);
    memo_.blockers = scratch_;
    memo_.end = pos;
    memo_.flags = flags;
  }

  Transform& t = GetTransform();
  // pos is the capsule's centre, while the Transform holds the object's origin. With center (0, 1,
  // 0), no rotation and scale 1, pos (3, 1, 0) puts the object at (3, 0, 0).
  glm::vec3 offset = t.Rotation() * (center * t.LossyScale());
  t.SetPosition(pos - offset);
  // Needed on both paths: a replay has not moved the object at all, and the last push-out round
  // may have changed pos after placing it.
  object_->setWorldTransform(btTransform(upright, ToBt(pos)));
  world.updateSingleAabb(object_.get());
  // Read after SetPosition, so that the version on record covers this Move's own write.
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
