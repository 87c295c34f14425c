/*
 * Checks how a RigidBody and its object's Transform drive each other. Tests set up a body, advance
 * it with StepFixed and read back its velocity or position. A dynamic body writes its motion to
 * the Transform yet accepts a teleport through it, while a kinematic one goes where the Transform
 * is put and can push dynamic bodies.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, ForcesImpulsesAndGravityMoveTheBodyAsAsked) {
  struct Case {
    const char* label;
    bool useGravity;
    glm::vec3 push;
    ForceMode mode;
    glm::vec3 velocityAfterOneStep;  // world units per second
  };
  const float dt = 1.f / 50;
  // With mass 2, an impulse of 4 gives 4 / 2 = 2, and a force of 100 over one step gives 100 / 2 *
  // 0.02 = 1. The velocity change and acceleration cases leave mass out.
  const Case cases[] = {
      {"gravity only", true, {0, 0, 0}, ForceMode::Force, {0, -9.81f * dt, 0}},
      {"no gravity, no push", false, {0, 0, 0}, ForceMode::Force, {0, 0, 0}},
      {"impulse on 2 kg", false, {4, 0, 0}, ForceMode::Impulse, {2, 0, 0}},
      {"velocity change ignores mass", false, {0, 0, 3}, ForceMode::VelocityChange, {0, 0, 3}},
      {"force for one step", false, {100, 0, 0}, ForceMode::Force, {100.f / 2 * dt, 0, 0}},
      {"acceleration ignores mass", false, {0, 10, 0}, ForceMode::Acceleration, {0, 10 * dt, 0}},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SphereCollider* s = Sphere(c.label, {x += 10, 50, 0});
    auto* body = s->GetSceneObject().AddComponent<RigidBody>();
    body->mass = 2;
    body->useGravity = c.useGravity;
    body->AddForce(c.push, c.mode);  // before the body exists: kept until it is built
    StepFixed();
    glm::vec3 v = body->Velocity();
    EXPECT_NEAR(v.x, c.velocityAfterOneStep.x, 1e-3f);
    EXPECT_NEAR(v.y, c.velocityAfterOneStep.y, 1e-3f);
    EXPECT_NEAR(v.z, c.velocityAfterOneStep.z, 1e-3f);
    engine.DestroyImmediate(&s->GetSceneObject());
  }
}

TEST_F(RigidBodyTest, TeleportingADynamicBodyMovesItAndKinematicBodiesFollowTheTransform) {
  SphereCollider* s = Sphere("ball", {0, 5, 0});
  auto* body = s->GetSceneObject().AddComponent<RigidBody>();
  body->useGravity = false;
  body->SetVelocity({1, 0, 0});
  StepFixed(50);
  EXPECT_NEAR(s->GetTransform().Position().x, 1.f, 0.02f);
  s->GetTransform().SetPosition({-5, 5, 0});
  StepFixed();
  EXPECT_NEAR(s->GetTransform().Position().x, -5.f + 0.02f, 0.01f);  // from the new place, velocity kept

  body->isKinematic = true;
  s->GetTransform().SetPosition({3, 3, 3});
  StepFixed(10);
  // Compared exactly: ten steps must not write even a rounding error back to a kinematic body's
  // Transform.
  EXPECT_EQ(s->GetTransform().Position(), glm::vec3(3, 3, 3));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{3, 10, 3}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.rigidBody, body);
}

TEST_F(RigidBodyTest, KinematicBodyPushesADynamicOne) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  BoxCollider* crate = Box("crate", {0, 0.5f, 0});
  crate->GetSceneObject().AddComponent<RigidBody>();
  BoxCollider* pusher = Box("pusher", {-2, 0.5f, 0});
  pusher->GetSceneObject().AddComponent<RigidBody>()->isKinematic = true;
  // Fifty moves of 0.06 add up to 3 units. The pusher's leading face ends at 1.5, so a crate
  // touching it is centred at 2.
  for (int i = 0; i < 50; ++i) {
    pusher->GetTransform().Translate({0.06f, 0, 0});
    StepFixed();
  }
  // The pusher went from -2 to 1; the crate was shoved ahead of it.
  EXPECT_GT(crate->GetTransform().Position().x, 1.8f);
}

}  // namespace
}  // namespace physics_test
