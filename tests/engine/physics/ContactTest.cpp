#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerEnterAndExitOnceEachOnBothSides) {
  auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
  zone->isTrigger = true;
  auto* mover = Sphere("mover", {5, 0, 0});
  Record(zone);
  Record(mover);
  // Walk the sphere through the zone and out again, one fixed step at a time.
  for (float x : {5.f, 3.f, 1.f, 0.f, -1.f, -3.f, -5.f, -5.f}) {
    mover->GetTransform().SetPosition({x, 0, 0});
    StepFixed();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:mover", "mover:TriggerEnter:zone",
                                           "zone:TriggerExit:mover", "mover:TriggerExit:zone"}));
}

TEST_F(ContactTest, LeavingByDisableDestroyOrDeactivateExitsAtOnce) {
  struct Case {
    const char* label;
    void (*leave)(Engine&, SceneObject&);
  };
  const Case cases[] = {
      {"collider disabled", [](Engine&, SceneObject& o) { o.GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"object deactivated", [](Engine&, SceneObject& o) { o.SetActive(false); }},
      {"object destroyed", [](Engine& e, SceneObject& o) { e.DestroyImmediate(&o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
    zone->isTrigger = true;
    Record(zone);
    auto* inside = Sphere("inside", {0, 0, 0});
    StepFixed();
    ASSERT_EQ(Count("zone:TriggerEnter:inside"), 1u);
    c.leave(engine, inside->GetSceneObject());
    EXPECT_EQ(Count("zone:TriggerExit:inside"), 1u);
    StepFixed(3);
    EXPECT_EQ(Count("zone:TriggerExit:inside"), 1u);
    EXPECT_EQ(Count("zone:TriggerEnter:inside"), 1u);
    engine.DestroyImmediate(&zone->GetSceneObject());
    if (auto* o = engine.FindObject("inside", true)) engine.DestroyImmediate(o);
  }
}

TEST_F(ContactTest, ReenablingInsideEntersAgain) {
  auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
  zone->isTrigger = true;
  Record(zone);
  auto* inside = Sphere("inside", {0, 0, 0});
  StepFixed();
  inside->SetEnabled(false);
  StepFixed();
  inside->SetEnabled(true);
  StepFixed();
  EXPECT_EQ(log, (std::vector<std::string>{"zone:TriggerEnter:inside", "zone:TriggerExit:inside",
                                           "zone:TriggerEnter:inside"}));
}

TEST_F(ContactTest, DynamicBodyLandsOnFloorWithOneCollisionEnter) {
  auto* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  auto* ball = Sphere("ball", {0, 3, 0});
  auto* body = ball->GetSceneObject().AddComponent<RigidBody>();
  auto* floorLog = Record(floor);
  auto* ballLog = Record(ball);
  StepFixed(150);  // three seconds: falls, bounces out, settles
  EXPECT_EQ(Count("floor:CollisionEnter:ball"), 1u);
  EXPECT_EQ(Count("ball:CollisionEnter:floor"), 1u);
  EXPECT_EQ(Count("ball:CollisionExit:floor"), 0u);
  // The body's pose reaches the Transform: resting on the floor.
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  const Collision& seenByBall = ballLog->collisions[0];
  EXPECT_EQ(seenByBall.collider, floor);
  EXPECT_EQ(seenByBall.rigidBody, nullptr);
  ASSERT_FALSE(seenByBall.contacts.empty());
  EXPECT_GT(seenByBall.contacts[0].normal.y, 0.9f);  // from the floor up into the ball
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.f, 0.1f);  // at impact, a little inside
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  EXPECT_EQ(floorLog->collisions[0].rigidBody, body);
  EXPECT_LT(floorLog->collisions[0].contacts[0].normal.y, -0.9f);
  // Lifting it off ends the contact.
  body->isKinematic = true;
  ball->GetTransform().SetPosition({0, 5, 0});
  StepFixed();
  EXPECT_EQ(Count("ball:CollisionExit:floor"), 1u);
  EXPECT_EQ(Count("floor:CollisionExit:ball"), 1u);
}

TEST_F(ContactTest, StaticSolidsTouchingReportNothing) {
  auto* a = Box("a", {0, 0, 0});
  auto* b = Box("b", {0.5f, 0, 0});
  Record(a);
  Record(b);
  StepFixed(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, CollidersOfOneBodyIgnoreEachOther) {
  // A hitbox trigger and the solid body it belongs to, overlapping; plus a child hitbox.
  SceneObject* unit = Object("unit", {0, 0, 0});
  auto* solid = unit->AddComponent<CapsuleCollider>();
  auto* hitbox = unit->AddComponent<SphereCollider>();
  hitbox->isTrigger = true;
  auto* body = unit->AddComponent<RigidBody>();
  body->isKinematic = true;
  SceneObject* hand = engine.CreateObject("hand", &unit->GetTransform());
  hand->AddComponent<SphereCollider>()->isTrigger = true;
  Record(solid);
  Record(hand->GetComponent<SphereCollider>());
  StepFixed(3);
  EXPECT_TRUE(log.empty());
  // Another body's collider is reported, with the body the touched collider is attached to.
  auto* enemy = Sphere("enemy", {0.2f, 0, 0});
  auto* enemyBody = enemy->GetSceneObject().AddComponent<RigidBody>();
  enemyBody->isKinematic = true;
  struct Catch : Behaviour {
    RigidBody* seen = nullptr;
    void OnTriggerEnter(Collider& other) override {
      if (!seen) seen = other.AttachedRigidBody();
    }
  };
  auto* c = hand->AddComponent<Catch>();
  StepFixed();
  EXPECT_EQ(c->seen, enemyBody);
  EXPECT_EQ(Count("hand:TriggerEnter:enemy"), 1u);
  EXPECT_EQ(Count("unit:TriggerEnter:hand"), 0u);
}

TEST_F(ContactTest, LayerMatrixSilencesIgnoredPairs) {
  auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2), 8);
  zone->isTrigger = true;
  Record(zone);
  Sphere("ghost", {0, 0, 0}, 0.5f, 9);
  Physics::IgnoreLayerCollision(8, 9);
  StepFixed(2);
  EXPECT_TRUE(log.empty());
  Physics::IgnoreLayerCollision(8, 9, false);
  StepFixed();
  EXPECT_EQ(Count("zone:TriggerEnter:ghost"), 1u);
}

TEST_F(ContactTest, GroupsMasksAndTriggerPairsDecideWhoMeets) {
  // A trigger zone and a sphere overlapping at the origin, under different filters.
  struct Case {
    const char* label;
    bool sphereIsTrigger;
    uint32_t zoneGroup, zoneMask, sphereGroup, sphereMask;
    bool meet;
  };
  const Case cases[] = {
      {"defaults", false, 1, ~0u, 1, ~0u, true},
      {"two triggers never", true, 1, ~0u, 1, ~0u, false},
      {"zone left to rays (mask 0)", false, 1, 0, 1, ~0u, false},
      {"sphere's group outside the zone's mask", false, 1, 2, 1, ~0u, false},
      {"zone's group outside the sphere's mask", false, 4, ~0u, 1, 1, false},
      {"groups in each other's masks", false, 4, 2, 2, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
    zone->isTrigger = true;
    zone->collisionGroup = c.zoneGroup;
    zone->collisionMask = c.zoneMask;
    Record(zone);
    auto* sphere = Sphere("sphere", {0, 0, 0});
    sphere->isTrigger = c.sphereIsTrigger;
    sphere->collisionGroup = c.sphereGroup;
    sphere->collisionMask = c.sphereMask;
    StepFixed(2);
    EXPECT_EQ(Count("zone:TriggerEnter:sphere"), c.meet ? 1u : 0u);
    EXPECT_EQ(engine.System<PhysicsSystem>().ContactCount(), c.meet ? 1u : 0u);
    // Filters keep contacts away, never rays.
    RaycastHit hit;
    EXPECT_TRUE(zone->Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, hit));
    engine.DestroyImmediate(&zone->GetSceneObject());
    engine.DestroyImmediate(&sphere->GetSceneObject());
  }
}

TEST_F(ContactTest, ChangingAMaskTakesEffectOnTheNextStep) {
  auto* zone = Box("zone", {0, 0, 0}, glm::vec3(2));
  zone->isTrigger = true;
  zone->collisionMask = 0;
  Record(zone);
  Sphere("sphere", {0, 0, 0});
  StepFixed();
  EXPECT_TRUE(log.empty());
  zone->collisionMask = ~0u;
  StepFixed();
  EXPECT_EQ(Count("zone:TriggerEnter:sphere"), 1u);
  zone->collisionMask = 0;
  StepFixed();
  EXPECT_EQ(Count("zone:TriggerExit:sphere"), 1u);
}

TEST_F(ContactTest, HookThatDisablesAColliderMidDeliveryIsSafe) {
  auto* zone = Box("zone", {0, 0, 0}, glm::vec3(4));
  zone->isTrigger = true;
  struct Killer : Behaviour {
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
  };
  zone->GetSceneObject().AddComponent<Killer>();
  Record(zone);
  Sphere("a", {0, 0, 0});
  Sphere("b", {1, 0, 0});
  StepFixed(2);
  // Each entered, was disabled by the hook and exited; nothing is owed or repeated.
  EXPECT_EQ(Count("zone:TriggerEnter:a"), 1u);
  EXPECT_EQ(Count("zone:TriggerExit:a"), Count("zone:TriggerEnter:a"));
  EXPECT_EQ(Count("zone:TriggerExit:b"), Count("zone:TriggerEnter:b"));
  EXPECT_EQ(engine.System<PhysicsSystem>().ContactCount(), 0u);
}

TEST_F(ContactTest, JointHoldsABodyUnderItsAnchor) {
  SceneObject* bob = Object("bob", {0, 5, 0});
  bob->AddComponent<SphereCollider>()->radius = 0.2f;
  bob->AddComponent<RigidBody>();
  auto* joint = bob->AddComponent<CharacterJoint>();
  joint->anchor = {0, 1, 0};  // one unit above the bob, fixed to the world
  joint->axis = {0, -1, 0};
  bob->GetComponent<RigidBody>()->SetVelocity({3, 0, 0});
  StepFixed(100);
  // Swinging, but never further than the rope from the anchor at (0, 6, 0).
  float r = glm::length(bob->GetTransform().Position() - glm::vec3(0, 6, 0));
  EXPECT_NEAR(r, 1.f, 0.05f);
  // A free body falls.
  SceneObject* free = Object("free", {10, 5, 0});
  free->AddComponent<SphereCollider>();
  free->AddComponent<RigidBody>();
  StepFixed(50);
  EXPECT_LT(free->GetTransform().Position().y, 1.f);
}

TEST_F(ContactTest, RagdollChainFollowsItsParentBody) {
  // Two nested bodies joined by a fixed joint, built inactive and switched on as a ragdoll is:
  // the child keeps its offset as the pair falls.
  SceneObject* hip = Object("hip", {0, 10, 0});
  hip->SetActive(false);
  hip->AddComponent<BoxCollider>()->size = glm::vec3(0.4f);
  hip->AddComponent<RigidBody>();
  SceneObject* leg = engine.CreateObject("leg", &hip->GetTransform());
  leg->GetTransform().SetLocalPosition({0, -1, 0});
  leg->AddComponent<BoxCollider>()->size = glm::vec3(0.4f);
  leg->AddComponent<RigidBody>();
  auto* joint = leg->AddComponent<FixedJoint>();
  joint->connectedBody = hip->GetComponent<RigidBody>();
  StepFixed(5);
  EXPECT_EQ(hip->GetTransform().Position().y, 10.f);  // inactive: not simulated
  hip->SetActive(true);
  StepFixed(25);
  glm::vec3 h = hip->GetTransform().Position(), l = leg->GetTransform().Position();
  EXPECT_LT(h.y, 9.f);
  EXPECT_NEAR(glm::length(h - l), 1.f, 0.05f);
}

TEST_F(ContactTest, IsolatedCollidersMeetOnlyEachOtherAndNoQuery) {
  // A body that only shows falls through the fight's floor onto a floor of its own.
  Box("floor", {0, 0, 0}, {10, 1, 10});
  Box("under", {0, -5, 0}, {10, 1, 10})->isolated = true;
  auto* body = Box("body", {0, 2, 0});
  body->GetSceneObject().AddComponent<RigidBody>();
  Record(body);
  StepFixed(2);
  body->isolated = true;  // switched after it joined the world: it moves over at the next sync
  StepFixed(120);
  EXPECT_NEAR(body->GetTransform().Position().y, -4.f, 0.05f);
  EXPECT_EQ(Count("body:CollisionEnter:under"), 1u);
  EXPECT_EQ(Count("body:CollisionEnter:floor"), 0u);
  // Rays see only the main world; a controller walks through the isolated body.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.collider->GetSceneObject().Name(), "floor");
  EXPECT_FALSE(Physics::Raycast(Ray{{0, -1, 0}, {0, -1, 0}}));
  SceneObject* walker = Object("walker", {-3, -4, 0});
  auto* cc = walker->AddComponent<CharacterController>();
  cc->height = 1;
  cc->radius = 0.3f;
  cc->Move({6, 0, 0});
  EXPECT_NEAR(walker->GetTransform().Position().x, 3.f, 1e-4f);
}

TEST_F(ContactTest, RaysSeeRayOnlyCollidersBesideTheOthersNearestFirst) {
  // Colliders of mask 0 are searched apart from the rest; a ray still sees both, in order.
  for (float rayOnlyAt : {3.f, 6.f}) {
    SCOPED_TRACE(rayOnlyAt);
    auto* target = Box("target", {0, rayOnlyAt, 0});
    target->collisionMask = 0;
    Box("solid", {0, 9 - rayOnlyAt, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), rayOnlyAt > 4.5f ? "target" : "solid");
    auto all = Physics::RaycastAll(Ray{{0, 10, 0}, {0, -1, 0}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
    engine.DestroyImmediate(&target->GetSceneObject());
    engine.DestroyImmediate(engine.FindObject("solid"));
  }
}

}  // namespace
}  // namespace physics_test
