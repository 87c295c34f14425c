/*
 * Keeps Bullet worlds in step with the scene's colliders, rigid bodies and joints, steps them, and
 * turns the results into transforms, enter/exit hooks and ray hits. Registering a component mostly
 * just marks it dirty; its Bullet object is made in the next sync, which compares current fields
 * with the values last built from. A fixed step runs in a set order: sync, queued forces,
 * simulation, broken joints, pose write-back, contact hooks. Colliders sit in the main world, an
 * isolated one, or one that only rays search, the last two made on first use. Ray queries sync
 * first and search the main and ray worlds, not the isolated one.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// userIndex tags on Bullet objects: what the user pointer is.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;
// Manifold points further apart than this (world units) do not count as touching.
constexpr float kTouchDistance = 0.01f;
// Rays longer than this are cut to the world's bounds, for float precision along the ray.
constexpr float kLongRay = 1e4f;

// Null counts as not dynamic, so a collider without a body is treated like a fixed one.
bool IsDynamic(const RigidBody* b) { return b && !b->isKinematic; }

// What the pair and ray filters ask about an object. The defaults stand for an object with neither
// tag: layer 0, solid, not dynamic.
struct ObjectInfo {
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;
  const RigidBody* body = nullptr;  // the body it moves with, may be null
};

// A lone collider keeps dynamic false even when the body it moves with is dynamic; only the body's
// own compound object carries that flag.
ObjectInfo Describe(const btCollisionObject* o) {
  ObjectInfo info;
  if (o->getUserIndex() == kTagBody) {
    auto* b = static_cast<const RigidBody*>(o->getUserPointer());
    info.layer = b->GetSceneObject().Layer();
    info.dynamic = IsDynamic(b);
    info.body = b;
  } else if (o->getUserIndex() == kTagCollider) {
    auto* c = static_cast<const Collider*>(o->getUserPointer());
    info.layer = c->GetSceneObject().Layer();
    info.trigger = c->isTrigger;
    info.body = c->SyncedRigidBody();
  }
  return info;
}

// Decides which pairs the broadphase keeps: those that can block or report something.
struct PairFilter : btOverlapFilterCallback {
  PhysicsSystem* system = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!o0 || !o1 || !physics_detail::GroupsMeet(p0, p1)) return false;
    ObjectInfo a = Describe(o0), b = Describe(o1);
    if (a.trigger && b.trigger) return false;  // nothing listens for zones overlapping zones
    // A trigger must not report the body it rides on. The null test matters: without it, two
    // colliders that have no body would count as parts of the same one.
    if (a.body && a.body == b.body) return false;
    if (!system->LayersCollide(a.layer, b.layer)) return false;
    // At least one side must be a trigger or dynamic, so fixed against fixed, fixed against
    // kinematic and kinematic against kinematic never form a pair.
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
  }
};

// Which objects a ray may report.
struct RayFilter {
  uint32_t mask = Physics::AllLayers;
  bool hitTriggers = true;
  bool Accept(const btCollisionObject* o) const {
    if (!o) return false;
    ObjectInfo info = Describe(o);
    // The layer picks one bit of the mask: layer 3 tests 1 << 3, which is 8.
    if (!(mask & (1u << info.layer))) return false;
    return hitTriggers || !info.trigger;
  }
};

struct RayHitRecord {
  Collider* collider = nullptr;
  float distance = 0;
  glm::vec3 normal{0};
};

// Walks the broadphase candidates along the ray and tests each shape exactly.
struct RayCollector : btBroadphaseRayCallback {
  RayFilter filter;
  glm::vec3 origin{0}, dir{0, 0, 1};
  float maxDistance = 0;
  // True gathers each hit; false keeps only the nearest one, in hits.front().
  bool all = false;
  std::vector<RayHitRecord> hits;

  // Fills the base fields that Bullet's tree walk reads. The two points must differ, because their
  // difference is normalized.
  RayCollector(const btVector3& from, const btVector3& to) {
    btVector3 d = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero. Direction (0, 0, -1)
      // gives inverses (large, large, -1) and signs (0, 0, 1).
      m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // As d has unit length, this is the length of the segment.
    m_lambda_max = d.dot(to - from);
  }
  void Test(Collider* c, const btCollisionShape* shape, const btTransform& pose) {
    float t;
    glm::vec3 n;
    // In nearest mode the limit shrinks to the best hit so far: with maxDistance 100 and a first
    // hit at 12, the next shape is tested only up to 12. That is why a new hit can replace the old
    // one without comparing distances.
    float limit = all || hits.empty() ? maxDistance : hits.front().distance;
    if (!c || !shape || !physics_detail::RayShape(*shape, pose, origin, dir, limit, t, n)) return;
    if (all || hits.empty()) hits.push_back({c, t, n});
    else hits.front() = {c, t, n};
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Accept(o)) return true;
    if (RigidBody* b = PhysicsSystem::BodyOf(o)) {
      // The cast holds because RebuildBody gives each body a compound shape. Testing child by
      // child lets a hit name the single collider, as child i belongs to parts_[i].
      auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(PhysicsSystem::ColliderOf(o, i), compound->getChildShape(i),
             o->getWorldTransform() * compound->getChildTransform(i));
      (void)b;
    } else {
      Test(PhysicsSystem::ColliderOf(o, 0), o->getCollisionShape(), o->getWorldTransform());
    }
    return true;
  }
};

// A normal of almost no length falls back to straight up, as dividing by its length would give NaN
// or huge values.
glm::vec3 SafeNormal(const btVector3& n) {
  glm::vec3 v = ToGlm(n);
  float len = glm::length(v);
  return len > 1e-12f ? v / len : glm::vec3(0, 1, 0);
}

// Number of ancestors, 0 for a root. WriteBack sorts by it.
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

// ---- world ------------------------------------------------------------------------------------

struct PhysicsSystem::IsolatedWorld {
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  // Holds raw pointers to the three members above, so it stays last: members are destroyed in
  // reverse order and the world must go first.
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

// A plain collision world without a solver, never stepped. It holds colliders whose collision mask
// is 0, which only rays need to find.
struct PhysicsSystem::RaysWorld {
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btCollisionWorld> world;
};

PhysicsSystem::PhysicsSystem() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  auto filter = std::make_unique<PairFilter>();
  filter->system = this;
  filter_ = std::move(filter);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Every bit set: at the start all layers collide with each other.
  layerMatrix_.fill(0xFFFFFFFFu);
}

PhysicsSystem::~PhysicsSystem() {
  // Components normally leave before the system; detach any that did not.
  for (Joint* j : joints_) {
    // Joints go before bodies and bodies before colliders, because constraints point at bodies and
    // a body's compound points at the shapes its colliders own.
    DropJoint(*j);
    j->system_ = nullptr;
  }
  for (RigidBody* b : bodies_) {
    RemoveBody(*b);
    b->system_ = nullptr;
  }
  for (Collider* c : colliders_) {
    RemoveColliderObject(*c);
    c->system_ = nullptr;
  }
}

// The isolated world is created when first asked for, with the current gravity. It shares the pair
// filter, so the layer matrix holds there too.
btDiscreteDynamicsWorld& PhysicsSystem::World(bool isolated) {
  if (!isolated) return *world_;
  if (!isolated_) {
    isolated_ = std::make_unique<IsolatedWorld>();
    isolated_->dispatcher = std::make_unique<btCollisionDispatcher>(config_.get());
    isolated_->broadphase = std::make_unique<btDbvtBroadphase>();
    isolated_->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    isolated_->world = std::make_unique<btDiscreteDynamicsWorld>(
        isolated_->dispatcher.get(), isolated_->broadphase.get(), isolated_->solver.get(), config_.get());
    isolated_->world->setGravity(ToBt(gravity_));
    isolated_->world->getPairCache()->setOverlapFilterCallback(filter_.get());
  }
  return *isolated_->world;
}

// No pair filter is installed here: the objects have mask 0, so Bullet's default group test forms
// no pairs among them.
btCollisionWorld& PhysicsSystem::Rays() {
  if (!rays_) {
    rays_ = std::make_unique<RaysWorld>();
    rays_->dispatcher = std::make_unique<btCollisionDispatcher>(config_.get());
    rays_->broadphase = std::make_unique<btDbvtBroadphase>();
    rays_->world = std::make_unique<btCollisionWorld>(rays_->dispatcher.get(), rays_->broadphase.get(), config_.get());
  }
  return *rays_->world;
}

// Reads the flags stored at build time, not the current fields: after the game edits isolated or
// collisionMask, the object still sits in the world it was added to.
btCollisionWorld& PhysicsSystem::WorldOf(const Collider& c) {
  if (c.builtRaysOnly_) return Rays();
  return World(c.builtIsolated_);
}

void PhysicsSystem::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  if (isolated_) isolated_->world->setGravity(ToBt(g));
  // Bullet's world setter passes over sleeping bodies, so bodies that use gravity are also set one
  // by one. A body not built yet gets gravity_ in RebuildBody.
  for (RigidBody* b : bodies_)
    if (b->body_ && b->useGravity) b->body_->setGravity(ToBt(g));
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                 std::to_string(b));
    return;
  }
  // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
  // row 3 and bit 3 of row 5.
  auto set = [&](int row, int col) {
    if (ignore) layerMatrix_[row] &= ~(1u << col);
    else layerMatrix_[row] |= (1u << col);
  };
  set(a, b);
  set(b, a);
  // Takes effect in the next sync, which rebuilds the objects.
  refilter_ = true;
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
  // A layer outside the matrix collides with everything, which also keeps the lookup and the shift
  // below in range.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMatrix_[a] >> b) & 1u;
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsSystem::Register(Collider& c) {
  if (c.system_ == this) return;
  c.system_ = this;
  c.shapeDirty_ = true;
  colliders_.push_back(&c);
  // A body on the same object takes the new collider into its compound.
  if (RigidBody* b = c.GetSceneObject().GetComponent<RigidBody>(); b && b->system_ == this) b->dirty_ = true;
  // Makes the next sync look up again which body each collider belongs to.
  structureDirty_ = true;
}

void PhysicsSystem::Unregister(Collider& c) {
  if (c.system_ != this) return;
  if (RigidBody* owner = c.ownerBody_) {
    // The compound holds this collider's shape: take the body down before the shape goes.
    if (owner->body_) {
      // RemoveBody destroys the Bullet body and its velocity with it. The stored values are put
      // back by RebuildBody, so the object keeps moving after losing one collider.
      owner->pendingVelocity_ = ToGlm(owner->body_->getLinearVelocity());
      owner->pendingAngular_ = ToGlm(owner->body_->getAngularVelocity());
    }
    RemoveBody(*owner);
    owner->dirty_ = true;
  }
  // Does nothing for a part of a body, which has no object of its own. For a lone collider it must
  // come before the shape is freed, since the object points at the shape.
  RemoveColliderObject(c);
  c.shape_.reset();
  std::erase(colliders_, &c);
  c.system_ = nullptr;
  structureDirty_ = true;
  // Last, because the exit hooks run game code that may call back into this system; by now the
  // lists no longer hold the collider.
  ExitContactsOf(c);
}

void PhysicsSystem::Register(RigidBody& b) {
  if (b.system_ == this) return;
  b.system_ = this;
  b.dirty_ = true;
  bodies_.push_back(&b);
  structureDirty_ = true;
}

void PhysicsSystem::Unregister(RigidBody& b) {
  if (b.system_ != this) return;
  if (b.body_) {
    // Kept on the component, so that registering it again later resumes the same motion.
    b.pendingVelocity_ = ToGlm(b.body_->getLinearVelocity());
    b.pendingAngular_ = ToGlm(b.body_->getAngularVelocity());
  }
  // Also marks the parts dirty, so the next sync turns each of them into a lone collision object.
  RemoveBody(b);
  std::erase(bodies_, &b);
  b.system_ = nullptr;
  structureDirty_ = true;
}

void PhysicsSystem::Register(Joint& j) {
  if (j.system_ == this) return;
  j.system_ = this;
  joints_.push_back(&j);
  // The next sync then looks up ownBody_, without which BuildJoint does nothing.
  structureDirty_ = true;
}

void PhysicsSystem::Unregister(Joint& j) {
  if (j.system_ != this) return;
  DropJoint(j);
  std::erase(joints_, &j);
  j.system_ = nullptr;
}

Collider* PhysicsSystem::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kTagCollider) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == kTagBody) {
    auto* b = static_cast<RigidBody*>(object->getUserPointer());
    if (b->parts_.empty()) return nullptr;
    // An index that names no part, such as -1, falls back to the first one, so a body with parts
    // still yields a collider.
    if (childIndex < 0 || size_t(childIndex) >= b->parts_.size()) childIndex = 0;
    return b->parts_[childIndex];
  }
  return nullptr;
}

RigidBody* PhysicsSystem::BodyOf(const btCollisionObject* object) {
  if (object && object->getUserIndex() == kTagBody) return static_cast<RigidBody*>(object->getUserPointer());
  return nullptr;
}

// ---- sync -------------------------------------------------------------------------------------

void PhysicsSystem::Sync() { SyncAll(nullptr); }

// Lighter sync for a moving controller: passes over what its sweep cannot meet and leaves joints
// alone.
void PhysicsSystem::SyncSolid(Collider& mover) { SyncAll(&mover); }

namespace {
// Built as it is, and unseen by a controller's sweep whatever its pose.
bool SweepsSkip(const Collider& c, bool builtIsolated, uint32_t builtMask, bool built) {
  // The built and the current value must both agree. A collider built with mask 0 whose mask is
  // now 1 is not skipped, because it has to move to another world first.
  return built && ((builtMask == 0 && c.collisionMask == 0) || (builtIsolated && c.isolated));
}
}  // namespace

// With a null mover everything is synced. Bodies go before colliders, since RebuildBody claims its
// parts and SyncCollider then leaves those alone; joints go last, since they need finished bodies.
void PhysicsSystem::SyncAll(Collider* mover) {
  if (refilter_) {
    // Pairs are filtered when they form; rebuilding everything re-forms them under the new matrix.
    refilter_ = false;
    for (RigidBody* b : bodies_) b->dirty_ = true;
    for (Collider* c : colliders_) c->shapeDirty_ = true;
  }
  // Bodies join, leave and move under parents rarely: the parent walk runs only then.
  if (structureDirty_) {
    // Cached here because CollectTouches reads it for each contact point.
    for (Collider* c : colliders_) c->attachedBody_ = c->AttachedRigidBody();
    // Each body's own colliders, so that a sync compares its parts without a component walk.
    for (RigidBody* b : bodies_) {
      b->candidates_.clear();
      for (Collider* c : b->GetSceneObject().GetComponents<Collider>())
        if (c->system_ == this) b->candidates_.push_back(c);
    }
    for (Joint* j : joints_) j->ownBody_ = j->GetSceneObject().GetComponent<RigidBody>();
    structureDirty_ = false;
  }
  if (mover) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      RigidBody& b = *bodies_[i];
      // Only an unchanged body in the isolated world may be skipped, and only while all its parts
      // are still isolated. A body without parts is built as not isolated, so it is always synced.
      bool skip = b.body_ && b.builtIsolated_ && !b.dirty_;
      for (size_t k = 0; skip && k < b.parts_.size(); ++k) skip = b.parts_[k]->isolated;
      if (!skip) SyncBody(b);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
      Collider& c = *colliders_[i];
      if (SweepsSkip(c, c.builtIsolated_, c.builtMask_, c.object_ != nullptr)) continue;
      // Between steps others only move; their field edits wait for the full sync.
      if (&c != mover && c.object_ && !c.ownerBody_ && c.GetTransform().Version() == c.syncedVersion_) continue;
      SyncCollider(c);
    }
    return;  // joints are rebuilt by the full sync, before the world steps
  }
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint& j = *joints_[i];
    if (j.constraint_) {
      RigidBody* a = j.ownBody_.Get();
      RigidBody* b = j.connectedBody.Get();
      btRigidBody* wantA = a ? a->body_.get() : nullptr;
      btRigidBody* wantB = b ? b->body_.get() : nullptr;
      // The game may have pointed connectedBody at another body since the joint was built. The
      // dropped joint is built again just below.
      if (wantA != j.builtA_ || wantB != j.builtB_) DropJoint(j);
    }
    // A joint that broke under load stays down, because broken_ blocks the rebuild.
    if (!j.constraint_ && !j.broken_) BuildJoint(j);
  }
}

namespace {
// World pose of a collider's shape (centre offset applied, scale already in the shape).
btTransform ShapePose(const Collider& c, const glm::vec3& scale, bool upright) {
  const Transform& t = c.GetTransform();
  glm::quat rot = t.Rotation();
  // The offset is scaled, then turned with the object, even for upright shapes. Position (5, 0,
  // 0), centre (0, 1, 0), scale 2 and no rotation give (5, 2, 0).
  glm::vec3 pos = t.Position() + rot * (c.center * scale);
  return ToBt(pos, upright ? glm::quat(1, 0, 0, 0) : rot);
}
}  // namespace

void PhysicsSystem::SyncCollider(Collider& c) {
  if (c.ownerBody_) return;  // its body moves it
  const Transform& t = c.GetTransform();
  uint64_t version = t.Version();
  // Any field that went into the Bullet object forces a new one; a plain move takes the cheap
  // branch further down.
  bool rebuild = c.shapeDirty_ || !c.object_ || c.Params() != c.builtParams_ || c.isTrigger != c.builtTrigger_ ||
                 c.GetSceneObject().Layer() != c.builtLayer_ || c.collisionGroup != c.builtGroup_ ||
                 c.collisionMask != c.builtMask_ || c.isolated != c.builtIsolated_;
  glm::vec3 scale = c.builtScale_;
  if (version != c.syncedVersion_ || rebuild) {
    scale = t.LossyScale();
    // The scale is baked into the shape, so a new scale needs a new shape. It is read only after
    // the transform's version changed or when a rebuild is due anyway.
    if (scale != c.builtScale_) rebuild = true;
  }
  if (rebuild) {
    c.attachedBody_ = c.AttachedRigidBody();
    // Must run before the built fields are overwritten below, because they tell which world the
    // old object is in. It also has to leave before its shape is replaced.
    RemoveColliderObject(c);
    c.shape_ = c.BuildShape(scale);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    obj->setUserIndex(kTagCollider);
    int flags = obj->getCollisionFlags();
    // Contacts are still found and reported, but nothing is pushed.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Moved by hand, never asleep: static pairs (a trigger on a moving object) still report.
    obj->forceActivationState(DISABLE_DEACTIVATION);
    obj->setWorldTransform(ShapePose(c, scale, c.Upright()));
    obj->setFriction(0.6f);
    // With mask 0 it can touch nothing, so only rays need it. Isolated wins over this: an isolated
    // collider with mask 0 goes to the isolated world.
    const bool raysOnly = !c.isolated && c.collisionMask == 0;
    (raysOnly ? Rays() : World(c.isolated)).addCollisionObject(obj.get(), int(c.collisionGroup), int(c.collisionMask));
    c.builtIsolated_ = c.isolated;
    c.builtRaysOnly_ = raysOnly;
    c.object_ = std::move(obj);
    c.builtGroup_ = c.collisionGroup;
    c.builtMask_ = c.collisionMask;
    c.builtParams_ = c.Params();
    c.builtScale_ = scale;
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = c.GetSceneObject().Layer();
    c.shapeDirty_ = false;
  } else if (version != c.syncedVersion_) {
    c.object_->setWorldTransform(ShapePose(c, scale, c.Upright()));
    // Queries run between steps, so the broadphase box has to follow the move at once.
    WorldOf(c).updateSingleAabb(c.object_.get());
  }
  c.syncedVersion_ = version;
}

void PhysicsSystem::RemoveColliderObject(Collider& c) {
  if (!c.object_) return;
  WorldOf(c).removeCollisionObject(c.object_.get());
  c.object_.reset();
}

// Tries the cheapest tests first: own fields, then the list of parts, then each part's fields. Any
// difference leads to RebuildBody; otherwise only the pose is updated.
void PhysicsSystem::SyncBody(RigidBody& b) {
  const Transform& t = b.GetTransform();
  uint64_t version = t.Version();
  // Must list the same values in the same order as builtParams_ in RebuildBody, or the body would
  // be rebuilt on each sync.
  std::array<float, 5> params{b.mass, b.isKinematic ? 1.f : 0.f, b.useGravity ? 1.f : 0.f, b.drag, b.angularDrag};
  bool rebuild = b.dirty_ || !b.body_ || params != b.builtParams_;
  if (!rebuild) {
    // The parts are the solid candidates, in component order.
    size_t k = 0;
    // Walks both lists side by side. Candidates box, trigger, sphere match parts box, sphere, and
    // k ends at 2.
    for (Collider* c : b.candidates_) {
      if (c->isTrigger || c->Upright()) continue;
      if (k == b.parts_.size() || b.parts_[k] != c) {
        rebuild = true;
        break;
      }
      ++k;
    }
    // Catches parts left over at the end, for example when the last collider has become a trigger.
    rebuild = rebuild || k != b.parts_.size();
  }
  if (!rebuild) {
    // NAN is a filler that is never compared, since the version test comes first. One scale serves
    // all parts because they sit on the body's own object.
    glm::vec3 scale = version != b.syncedVersion_ ? t.LossyScale() : glm::vec3(NAN);
    for (Collider* c : b.parts_) {
      if (c->Params() != c->builtParams_ || c->GetSceneObject().Layer() != c->builtLayer_ ||
          c->collisionGroup != c->builtGroup_ || c->collisionMask != c->builtMask_ ||
          c->isolated != c->builtIsolated_ || (version != b.syncedVersion_ && scale != c->builtScale_)) {
        rebuild = true;
        break;
      }
    }
  }
  if (rebuild) {
    RebuildBody(b);
    return;
  }
  if (version != b.syncedVersion_) {
    // Moved by the game (teleport, or every frame for a kinematic body).
    btTransform pose = ToBt(t.Position(), t.Rotation());
    b.body_->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation start: Bullet derives its
    // velocity from the two, so it pushes what it moves into. A dynamic body is teleported.
    if (!b.isKinematic) {
      b.body_->setInterpolationWorldTransform(pose);
      // A sleeping body is not simulated and would hang where it was put.
      b.body_->activate(true);
    }
    World(b.builtIsolated_).updateSingleAabb(b.body_.get());
    b.syncedVersion_ = version;
  }
}

void PhysicsSystem::RebuildBody(RigidBody& b) {
  if (b.body_) {
    // Read from the old body before it is destroyed and given to the new one below. When no body
    // exists, values stored earlier are used.
    b.pendingVelocity_ = ToGlm(b.body_->getLinearVelocity());
    b.pendingAngular_ = ToGlm(b.body_->getAngularVelocity());
  }
  RemoveBody(b);
  const Transform& t = b.GetTransform();
  glm::vec3 scale = t.LossyScale();
  b.compound_ = std::make_unique<btCompoundShape>();
  for (Collider* c : b.GetSceneObject().GetComponents<Collider>()) {
    if (c->system_ != this || c->isTrigger || c->Upright()) continue;
    // A collider that stood alone until now leaves its world first, while its built fields still
    // name that world.
    RemoveColliderObject(*c);
    c->shape_ = c->BuildShape(scale);
    c->ownerBody_ = &b;
    // Taken before the push_back, so it equals the child's index in the compound. ColliderOf
    // relies on parts_ and children keeping the same order.
    c->childIndex_ = int(b.parts_.size());
    c->builtParams_ = c->Params();
    c->builtScale_ = scale;
    c->builtTrigger_ = false;
    c->builtLayer_ = c->GetSceneObject().Layer();
    c->builtGroup_ = c->collisionGroup;
    c->builtMask_ = c->collisionMask;
    c->builtIsolated_ = c->isolated;
    c->shapeDirty_ = false;
    // The centre offset lives in the child transform, so the body's origin stays at the object's
    // position. Bullet treats that origin as the centre of mass, whatever the offsets are.
    b.compound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center * scale)), c->shape_.get());
    b.parts_.push_back(c);
  }
  // Bullet takes mass 0 as immovable, which suits a kinematic body. The small floor keeps a
  // dynamic body with mass 0 from turning static.
  float mass = b.isKinematic ? 0.f : std::max(1e-4f, b.mass);
  btVector3 inertia(0, 0, 0);
  // Without parts the inertia stays zero, which Bullet treats as a body that torque cannot turn.
  if (mass > 0 && !b.parts_.empty()) b.compound_->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound_.get(), inertia);
  info.m_startWorldTransform = ToBt(t.Position(), t.Rotation());
  info.m_linearDamping = std::clamp(b.drag, 0.f, 1.f);
  info.m_angularDamping = std::clamp(b.angularDrag, 0.f, 1.f);
  info.m_friction = 0.6f;
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kTagBody);
  if (b.isKinematic) {
    b.body_->setCollisionFlags(b.body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body_->setActivationState(DISABLE_DEACTIVATION);
  }
  // Has to be set before addRigidBody, which otherwise hands the world's gravity to the body.
  if (!b.useGravity) b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // The body meets what any of its parts meets.
  uint32_t group = 0, mask = 0;
  // One isolated part takes the whole body into the isolated world, as a body can be in only one.
  bool isolated = false;
  for (Collider* c : b.parts_) group |= c->collisionGroup, mask |= c->collisionMask, isolated |= c->isolated;
  if (b.parts_.empty()) group = 1, mask = 0xFFFFFFFFu;
  World(isolated).addRigidBody(b.body_.get(), int(group), int(mask));
  b.builtIsolated_ = isolated;
  b.body_->setGravity(b.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  if (!b.isKinematic) {
    b.body_->setLinearVelocity(ToBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(ToBt(b.pendingAngular_));
  }
  // Stored velocities are used once; a kinematic body discards them.
  b.pendingVelocity_ = b.pendingAngular_ = glm::vec3(0);
  b.builtParams_ = {b.mass, b.isKinematic ? 1.f : 0.f, b.useGravity ? 1.f : 0.f, b.drag, b.angularDrag};
  b.syncedVersion_ = t.Version();
  b.dirty_ = false;
}

// Takes the body down in order of dependence: joints, body, compound, then the links to its parts.
// Velocities are lost here, so callers that want them must store them first.
void PhysicsSystem::RemoveBody(RigidBody& b) {
  DropJointsOf(b);
  if (b.body_) {
    World(b.builtIsolated_).removeRigidBody(b.body_.get());
    b.body_.reset();
  }
  b.compound_.reset();
  for (Collider* c : b.parts_) {
    c->ownerBody_ = nullptr;
    c->childIndex_ = -1;
    // The part has no object now. If no body claims it again, SyncCollider builds it as a lone
    // collider.
    c->shapeDirty_ = true;
  }
  b.parts_.clear();
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsSystem::DropJointsOf(const RigidBody& b) {
  // Also keeps a null body_ from matching builtB_, which is null for joints fixed to the world.
  if (!b.body_) return;
  for (Joint* j : joints_)
    if (j->constraint_ && (j->builtA_ == b.body_.get() || j->builtB_ == b.body_.get())) DropJoint(*j);
}

void PhysicsSystem::DropJoint(Joint& j) {
  if (!j.constraint_) return;
  // Uses the world noted when the joint was built, since its body may be gone or headed for the
  // other world.
  World(j.builtIsolated_).removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.builtA_ = j.builtB_ = nullptr;
}

// Each early return leaves constraint_ empty, so every full sync tries again until both bodies are
// ready.
void PhysicsSystem::BuildJoint(Joint& j) {
  RigidBody* a = j.ownBody_.Get();
  if (!a || a->system_ != this || !a->body_) return;
  RigidBody* b = j.connectedBody.Get();
  if (b && (b->system_ != this || !b->body_)) return;  // waits for the other body
  if (b && b->builtIsolated_ != a->builtIsolated_) return;  // bodies of two worlds never join
  if (b == a) return;
  glm::vec3 axis = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : glm::vec3(1, 0, 0);
  // The helper must not be parallel to the axis, or the cross product would vanish. For axis (0,
  // 1, 0) it is (0, 0, 1), giving y = (-1, 0, 0) and z = (0, 0, 1).
  glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  glm::vec3 y = glm::normalize(glm::cross(helper, axis));
  glm::vec3 z = glm::cross(axis, y);
  // The constructor takes rows, so axis, y and z become the columns: the frame's x direction is
  // the joint axis.
  btMatrix3x3 basis(axis.x, y.x, z.x, axis.y, y.y, z.y, axis.z, y.z, z.z);
  // The anchor is in the object's local units, but Bullet poses carry no scale, so the scale is
  // applied here.
  btTransform frameA(basis, ToBt(j.anchor * a->GetTransform().LossyScale()));
  btTransform world = a->body_->getWorldTransform() * frameA;
  // The same world frame seen from the second body; with no second body it stays in world space.
  btTransform frameB = b ? b->body_->getWorldTransform().inverse() * world : world;
  j.constraint_ = j.Build(*a->body_, b ? b->body_.get() : nullptr, frameA, frameB);
  if (!j.constraint_) return;
  if (std::isfinite(j.breakForce)) {
    float dt = 1.f / 50.f;
    if (auto* e = Engine::CurrentOrNull()) dt = e->GetTime().fixedDeltaTime;
    // Bullet compares impulses, so the force is multiplied by the step time: 500 at 1/50 s gives
    // 10. A negative force counts as 0, and an infinite one sets no threshold.
    j.constraint_->setBreakingImpulseThreshold(std::max(0.f, j.breakForce) * dt);
  }
  // The second argument turns off collisions between the two linked bodies.
  World(a->builtIsolated_).addConstraint(j.constraint_.get(), !j.enableCollision);
  j.builtIsolated_ = a->builtIsolated_;
  j.builtA_ = a->body_.get();
  j.builtB_ = b ? b->body_.get() : nullptr;
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(float fixedDelta) {
  // Comes before the forces, because a rebuild replaces the Bullet body and would lose whatever
  // had been applied to it.
  Sync();
  for (RigidBody* b : bodies_) {
    if (!b->body_ || b->isKinematic) continue;
    if (b->pendingForce_ != glm::vec3(0) || b->pendingTorque_ != glm::vec3(0)) {
      // Forces do not move a sleeping body, so it is woken first.
      b->body_->activate(true);
      b->body_->applyCentralForce(ToBt(b->pendingForce_));
      b->body_->applyTorque(ToBt(b->pendingTorque_));
      b->pendingForce_ = b->pendingTorque_ = glm::vec3(0);
    }
  }
  // Zero substeps makes Bullet advance by exactly fixedDelta, without splitting or interpolating,
  // so the poses read afterwards belong to this step.
  world_->stepSimulation(fixedDelta, 0, fixedDelta);
  if (isolated_ && isolated_->world->getNumCollisionObjects() > 0)
    isolated_->world->stepSimulation(fixedDelta, 0, fixedDelta);
  for (Joint* j : joints_) {
    // Bullet disables a constraint whose impulse passed the threshold; that is how a break shows.
    if (j->constraint_ && !j->constraint_->isEnabled()) {
      j->broken_ = true;
      DropJoint(*j);
    }
  }
  // Before the contacts, so that hooks see the transforms of the finished step.
  WriteBack();
  UpdateContacts();
}

void PhysicsSystem::WriteBack() {
  std::vector<RigidBody*> moved;
  for (RigidBody* b : bodies_)
    if (b->body_ && !b->isKinematic && b->body_->isActive()) moved.push_back(b);
  // Parents first: a child's world pose is only right once its parent has been placed.
  std::stable_sort(moved.begin(), moved.end(),
                   [](RigidBody* x, RigidBody* y) { return Depth(x->GetTransform()) < Depth(y->GetTransform()); });
  for (RigidBody* b : moved) {
    const btTransform& pose = b->body_->getWorldTransform();
    b->GetTransform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
  }
  // Noted in a second pass, after the last placement, so the next sync does not take these moves
  // for teleports by the game.
  for (RigidBody* b : moved) b->syncedVersion_ = b->GetTransform().Version();
}

void PhysicsSystem::CollectTouches(btCollisionDispatcher& dispatcher) {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // The distance is positive for a gap and negative for overlap: 0.02 is skipped, while 0.005
      // and -0.1 count.
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
      Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->isTrigger || c1->isTrigger;
      if (!trigger && !IsDynamic(c0->attachedBody_) && !IsDynamic(c1->attachedBody_)) continue;
      // Bullet may list a pair either way round. Putting the lower id first gives one key per
      // pair: ids 9 and 4 always become (4, 9), with a being collider 4.
      bool swap = c1->InstanceId() < c0->InstanceId();
      TouchPoint t;
      t.key = swap ? PairKey(c1->InstanceId(), c0->InstanceId()) : PairKey(c0->InstanceId(), c1->InstanceId());
      t.a = swap ? c1 : c0;
      t.b = swap ? c0 : c1;
      t.trigger = trigger;
      t.point.point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
      glm::vec3 normalOnB = SafeNormal(p.m_normalWorldOnB);  // from body1 towards body0
      // After this the normal points towards a, in either order; Deliver turns it round for b.
      t.point.normal = swap ? -normalOnB : normalOnB;
      t.point.separation = float(p.getDistance());
      touches_.push_back(t);
    }
  }
}

void PhysicsSystem::UpdateContacts() {
  touches_.clear();
  for (btCollisionDispatcher* dispatcher : {dispatcher_.get(), isolated_ ? isolated_->dispatcher.get() : nullptr})
    if (dispatcher) CollectTouches(*dispatcher);
  // Points of one pair next to each other, in manifold order; pairs by key.
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });

  // Holds Refs rather than pointers, because an earlier hook may destroy a collider that a later
  // event names.
  struct Event {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
    bool enter = false;
    std::vector<ContactPoint> points;
  };
  std::vector<Event> events;
  // Merge the sorted touches with the sorted contacts: gone pairs exit, new pairs enter.
  std::vector<Contact> next;
  next.reserve(contacts_.size());
  size_t ci = 0;
  // Both lists are sorted by key, so one pass is enough. With old pairs A, C and touching pairs C,
  // D: A exits, C is carried over and D enters.
  for (size_t ti = 0; ti < touches_.size();) {
    size_t end = ti;
    while (end < touches_.size() && touches_[end].key == touches_[ti].key) ++end;
    const TouchPoint& t = touches_[ti];
    for (; ci < contacts_.size() && contacts_[ci].key < t.key; ++ci)
      if (contacts_[ci].delivered)
        events.push_back({contacts_[ci].key, contacts_[ci].a, contacts_[ci].b, contacts_[ci].trigger, false, {}});
    if (ci < contacts_.size() && contacts_[ci].key == t.key) {
      // Keeps its delivered flag, so a pair whose enter was never sent sends no exit either.
      next.push_back(std::move(contacts_[ci++]));
    } else {
      next.push_back(Contact{t.key, Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger, false});
      Event e{t.key, Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger, true, {}};
      for (size_t k = ti; k < end; ++k) e.points.push_back(touches_[k].point);
      events.push_back(std::move(e));
    }
    ti = end;
  }
  for (; ci < contacts_.size(); ++ci)
    if (contacts_[ci].delivered)
      events.push_back({contacts_[ci].key, contacts_[ci].a, contacts_[ci].b, contacts_[ci].trigger, false, {}});
  // In place before any hook runs, because hooks can unregister colliders and thereby edit
  // contacts_.
  contacts_ = std::move(next);
  if (events.empty()) return;
  // Exits first, in key order, then enters: as hooks always went out.
  std::stable_partition(events.begin(), events.end(), [](const Event& e) { return !e.enter; });
  for (Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.enter) {
      // A hook may have taken either side away since the step.
      Contact* c = FindContact(e.key);
      if (!c || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
      // Set before the hooks: if one of them unregisters a collider, ExitContactsOf then sends the
      // matching exit. The pointer is not used afterwards, since a hook may change the vector.
      c->delivered = true;
    }
    Deliver(*a, *b, e.trigger, e.enter, e.points, false);
    // The first delivery may have destroyed either side, so both are checked again.
    if (e.a && e.b) Deliver(*b, *a, e.trigger, e.enter, e.points, true);
  }
}

// The binary search needs contacts_ sorted by key, which the merge and the erasing both preserve.
// The result is valid only until contacts_ changes.
PhysicsSystem::Contact* PhysicsSystem::FindContact(const PairKey& key) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, const PairKey& k) { return c.key < k; });
  return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsSystem::ExitContactsOf(const Collider& c) {
  // Delivered pairs are copied out and the hooks run after the erase, as a hook may edit contacts_
  // while it runs.
  std::vector<Contact> gone;
  std::erase_if(contacts_, [&](Contact& k) {
    if (k.key.first != c.InstanceId() && k.key.second != c.InstanceId()) return false;
    if (k.delivered) gone.push_back(k);
    return true;
  });
  for (Contact& k : gone) {
    Collider* a = k.a.Get();
    Collider* b = k.b.Get();
    if (!a || !b) continue;
    Deliver(*a, *b, k.trigger, false, {}, false);
    if (k.a && k.b) Deliver(*b, *a, k.trigger, false, {}, true);
  }
}

void PhysicsSystem::Deliver(Collider& self, Collider& other, bool trigger, bool enter,
                            const std::vector<ContactPoint>& points, bool flip) {
  // Behaviours of the collider's object, and of its body's object when that is another one.
  std::vector<Ref<Behaviour>> targets;
  // Targets are gathered as Refs before any call, because a hook may add or remove components
  // while the list is being walked.
  auto collect = [&](SceneObject& o) {
    for (auto& comp : o.Components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && b->IsActiveAndEnabled()) targets.emplace_back(b);
  };
  collect(self.GetSceneObject());
  RigidBody* selfBody = self.AttachedRigidBody();
  if (selfBody && &selfBody->GetSceneObject() != &self.GetSceneObject()) collect(selfBody->GetSceneObject());

  Collision collision;
  if (!trigger) {
    collision.collider = &other;
    collision.rigidBody = other.AttachedRigidBody();
    collision.contacts = points;
    if (flip)
      for (auto& p : collision.contacts) p.normal = -p.normal;
    glm::vec3 vSelf = selfBody ? selfBody->Velocity() : glm::vec3(0);
    glm::vec3 vOther = collision.rigidBody ? collision.rigidBody->Velocity() : glm::vec3(0);
    // Other minus self: moving at 3 along x into something at rest gives (-3, 0, 0).
    collision.relativeVelocity = vOther - vSelf;
  }
  Ref<Collider> otherRef(&other);
  for (auto& r : targets) {
    Behaviour* b = r.Get();
    // Checked before each call, since an earlier hook may have disabled this behaviour or
    // destroyed it or the other collider.
    if (!b || !b->IsActiveAndEnabled() || !otherRef) continue;
    if (trigger) {
      if (enter) b->OnTriggerEnter(other);
      else b->OnTriggerExit(other);
    } else {
      if (enter) b->OnCollisionEnter(collision);
      else b->OnCollisionExit(collision);
    }
  }
}

// ---- queries ----------------------------------------------------------------------------------

float PhysicsSystem::ClampRayLength(const Ray& ray, float maxDistance) const {
  if (maxDistance <= kLongRay) return maxDistance;
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  if (rays_ && rays_->world->getNumCollisionObjects() > 0) {
    btVector3 rlo, rhi;
    rays_->broadphase->getBroadphaseAabb(rlo, rhi);
    // Bounds with lo above hi count as empty: the ray world's box then replaces them, otherwise
    // the two boxes are merged.
    if (lo.x() > hi.x()) lo = rlo, hi = rhi;
    else if (rlo.x() <= rhi.x()) lo.setMin(rlo), hi.setMax(rhi);
  }
  if (lo.x() > hi.x()) return std::min(maxDistance, kLongRay);
  // The farthest corner of the world bounds is as far as any hit can be.
  float far = 0;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
    glm::vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    far = std::max(far, glm::length(corner - ray.origin));
  }
  // One unit of slack keeps the end point beyond the bounds. A farthest corner at 250 cuts a ray
  // of 1e6 to 251.
  return std::min(maxDistance, far + 1.f);
}

namespace {
bool PrepareRay(const Ray& ray, glm::vec3& dir) {
  float len = glm::length(ray.direction);
  // Written as a negated comparison so that a NaN length is rejected along with zero.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  dir = ray.direction / len;
  return true;
}
}  // namespace

std::vector<RaycastHit> PhysicsSystem::Query(const Ray& ray, float maxDistance, uint32_t layerMask,
                                             TriggerQuery triggers, bool all) {
  std::vector<RaycastHit> out;
  glm::vec3 dir;
  // Zero, negative and NaN distances all give an empty result.
  if (!PrepareRay(ray, dir) || !(maxDistance > 0)) return out;
  // Lets the query see what moved or changed since the last step.
  Sync();
  // The broadphase walk needs an end point; the exact tests below honour maxDistance itself.
  float length = ClampRayLength(Ray{ray.origin, dir}, maxDistance);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
  RayCollector cb(from, to);
  cb.origin = ray.origin;
  cb.dir = dir;
  cb.maxDistance = maxDistance;
  cb.all = all;
  cb.filter.mask = layerMask;
  // Collide and UseGlobal are the ways to hit triggers, the latter only while queriesHitTriggers
  // is on.
  cb.filter.hitTriggers = triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && queriesHitTriggers);
  broadphase_->rayTest(from, to, cb);
  // The same collector goes through both broadphases, so in nearest mode a hit from the first
  // already limits the second.
  if (rays_) rays_->broadphase->rayTest(from, to, cb);
  for (const RayHitRecord& r : cb.hits) {
    RaycastHit h;
    h.collider = r.collider;
    h.rigidBody = r.collider->AttachedRigidBody();
    h.distance = r.distance;
    h.point = ray.origin + dir * r.distance;
    h.normal = r.normal;
    out.push_back(h);
  }
  // Nearest first; hits at equal distance keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                  TriggerQuery triggers) {
  return Query(ray, maxDistance, layerMask, triggers, true);
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                            TriggerQuery triggers) {
  auto hits = Query(ray, maxDistance, layerMask, triggers, false);
  // On a miss the caller's hit is left untouched.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace engine
