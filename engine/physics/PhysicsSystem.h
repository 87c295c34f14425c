#pragma once
// The physics world of one engine (Bullet underneath). Steps at the fixed rate in phase 4
// (OnFixedStep): pushes Transform changes, simulates, writes dynamic bodies back, then delivers
// OnTriggerEnter/Exit and OnCollisionEnter/Exit to the live behaviours of both objects.
//
// Contact rules: a pair of a trigger and a solid collider reports trigger hooks; two triggers
// never meet; two solid colliders report collision hooks when at least one of them is on a
// dynamic body. Colliders on the same body never report each other, nor colliders whose groups
// and masks exclude each other (Collider::collisionGroup/collisionMask). A collider that is disabled, deactivated or destroyed exits its contacts at
// once, while the other side still exists.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class RigidBody;
class Joint;
class CharacterController;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  int Order() const override { return -100; }  // before other fixed-step systems
  void OnFixedStep(float fixedDelta) override;

  // Brings every collider, body and joint in line with the scene (cheap when nothing changed).
  void Sync();
  // The same for what `mover`'s sweep can meet, between full syncs (every step and query): the
  // mover in full, the others' poses; leaves alone the colliders that meet only rays (mask 0),
  // the isolated ones and the joints, which no sweep sees.
  void SyncSolid(Collider& mover);

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerQuery triggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers);

  bool queriesHitTriggers = true;
  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;

  size_t ColliderCount() const { return colliders_.size(); }
  size_t ContactCount() const { return contacts_.size(); }
  // The main world (rays, controllers), or the one of the isolated colliders, made on first use.
  btDiscreteDynamicsWorld& World(bool isolated = false);
  // The world a collider's own object was built into. Colliders that meet only rays (mask 0)
  // have one of their own, which only rays search: sweeps and steps never walk them.
  btCollisionWorld& WorldOf(const Collider& c);

  // Registration, from the components' enable and disable hooks.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  void Register(Joint& j);
  void Unregister(Joint& j);

  // Internal: the collider a Bullet object (and compound child) stands for; null if none.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  static RigidBody* BodyOf(const btCollisionObject* object);

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' instance ids, low first
  struct Contact {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
    bool delivered = false;  // enter sent, so an exit is owed
  };
  // One touching manifold point of the last step, in flat form.
  struct TouchPoint {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    ContactPoint point;  // normal from b towards a
  };

  void SyncAll(Collider* mover);
  void SyncCollider(Collider& c);
  void SyncBody(RigidBody& b);
  void RebuildBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  void RemoveColliderObject(Collider& c);
  void DropJointsOf(const RigidBody& b);
  void DropJoint(Joint& j);
  void BuildJoint(Joint& j);
  void WriteBack();
  void UpdateContacts();
  void CollectTouches(btCollisionDispatcher& dispatcher);  // appends to touches_
  void ExitContactsOf(const Collider& c);
  Contact* FindContact(const PairKey& key);
  void Deliver(Collider& self, Collider& other, bool trigger, bool enter, const std::vector<ContactPoint>& points,
               bool flip);
  float ClampRayLength(const Ray& ray, float maxDistance) const;
  std::vector<RaycastHit> Query(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers, bool all);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  // The world of isolated colliders and their bodies: its own pair search and solver.
  struct IsolatedWorld;
  std::unique_ptr<IsolatedWorld> isolated_;
  struct RaysWorld;
  std::unique_ptr<RaysWorld> rays_;
  btCollisionWorld& Rays();

  std::vector<Collider*> colliders_;  // registered, in registration order
  std::vector<RigidBody*> bodies_;
  std::vector<Joint*> joints_;
  bool structureDirty_ = true;  // something registered or left since the last Sync
  bool refilter_ = false;       // layer matrix changed: every pair must be filtered again
  glm::vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMatrix_;  // bit b of row a: layers a and b collide

  // Touching pairs of the last step, sorted by key so hooks go out in a repeatable order.
  std::vector<Contact> contacts_;
  std::vector<TouchPoint> touches_;  // scratch of UpdateContacts, kept for its capacity
};

}  // namespace engine
