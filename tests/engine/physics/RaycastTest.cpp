/*
 * Casts rays into one small row of colliders along +z and checks which collider is reported, at
 * what distance and in what order. SetUp builds the row for each test, and tests either shoot down
 * it with Forward() or place extra colliders clear of it. Rays go through Physics, which searches
 * the scene, or through a single collider's own Raycast. Most tests never step the engine: a query
 * has to see the scene as it stands at the call.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct RaycastTest : PhysicsTest {
  // Along +z from the origin: a disabled box at 2, a box on an inactive object at 3, a trigger at
  // 4, a solid box at 6 on layer 0 and a sphere at 10 on layer 3.
  void SetUp() override {
    Box("disabled", {0, 0, 2})->SetEnabled(false);
    Box("inactive", {0, 0, 3})->GetSceneObject().SetActive(false);
    Box("trigger", {0, 0, 4})->isTrigger = true;
    Box("near", {0, 0, 6});
    // Alone on layer 3, so the mask 1u << 3 reaches it past the nearer trigger and box. With
    // radius 0.5 its near surface is at z = 9.5.
    Sphere("far", {0, 0, 10}, 0.5f, 3);
  }
  Ray Forward() const { return Ray{{0, 0, 0}, {0, 0, 1}}; }
};

TEST_F(RaycastTest, NearestHitHonoursMaskLengthTriggersAndEnabled) {
  struct Case {
    const char* label;
    uint32_t mask;
    float maxDistance;
    TriggerQuery triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // Expected distances run to the near face, not the centre: the trigger at 4 is 1 deep, so it is
  // hit at 3.5. The limits 9.4 and 9.6 bracket the sphere's surface at 9.5.
  const Case cases[] = {
      {"triggers hit by default", Physics::AllLayers, Physics::Infinity, TriggerQuery::UseGlobal, "trigger", 3.5f},
      {"triggers ignored on request", Physics::AllLayers, Physics::Infinity, TriggerQuery::Ignore, "near", 5.5f},
      {"mask selects layer 3 only", 1u << 3, Physics::Infinity, TriggerQuery::UseGlobal, "far", 9.5f},
      {"mask with no collider's layer", 1u << 5, Physics::Infinity, TriggerQuery::UseGlobal, nullptr, 0},
      {"limited length stops short", Physics::AllLayers, 3.4f, TriggerQuery::UseGlobal, nullptr, 0},
      {"limited length just reaches", 1u << 3, 9.6f, TriggerQuery::UseGlobal, "far", 9.5f},
      {"limited length just misses", 1u << 3, 9.4f, TriggerQuery::UseGlobal, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    bool got = Physics::Raycast(Forward(), hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr);
    // After an expected miss there is no collider to look at, so the checks on hit are left out.
    if (!got) continue;
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs straight along +z, so the hit's z equals its distance.
    // The normal faces back towards the origin.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  }
}

TEST_F(RaycastTest, GlobalSwitchTurnsTriggersOff) {
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(), hit));
  EXPECT_EQ(hit.collider->GetSceneObject().Name(), "near");
  // An explicit request still overrides the switch.
  ASSERT_TRUE(Physics::Raycast(Forward(), hit, Physics::Infinity, Physics::AllLayers, TriggerQuery::Collide));
  EXPECT_EQ(hit.collider->GetSceneObject().Name(), "trigger");
}

TEST_F(RaycastTest, RaycastAllIsNearestFirstAndSkipsDisabled) {
  std::vector<std::string> names;
  // The order is compared as well as the set, so a result sorted wrongly fails just as one holding
  // the disabled or inactive box does.
  for (auto& h : Physics::RaycastAll(Forward())) names.push_back(h.collider->GetSceneObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"trigger", "near", "far"}));
}

TEST_F(RaycastTest, ChangesTakeEffectWithoutAStep) {
  auto* near = engine.FindObject("near");
  near->GetTransform().SetPosition({0, 0, 20});  // moved behind the sphere
  // Enabled at z = 2, this box becomes the nearest, with its face at 2 - 0.5 = 1.5, ahead of the
  // trigger at 3.5.
  engine.FindObject("disabled", true)->GetComponent<BoxCollider>()->SetEnabled(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(), hit));
  EXPECT_EQ(hit.collider->GetSceneObject().Name(), "disabled");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // The mask 1u << 4 now matches this box alone, so the ray passes the others and meets its face
  // at 20 - 0.5 = 19.5.
  near->SetLayer(4);
  ASSERT_TRUE(Physics::Raycast(Forward(), hit, Physics::Infinity, 1u << 4));
  EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(RaycastTest, ScaleAndCentreShapeTheCollider) {
  auto* box = Box("scaled", {5, 0, 0});
  box->center = {0, 0, 1};
  // Scale applies to the centre offset as well as the size: 1 * 2 puts the middle at z = 2, and a
  // half size of 1 gives faces at z = 1 and y = 1.
  box->GetTransform().SetLocalScale({2, 2, 2});  // 2 x 2 x 2 box centred at (5, 0, 2)
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{5, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.point.z, 1.f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Ray{{5, 10, 2}, {0, -1, 0}}, hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
}

TEST_F(RaycastTest, AgainstOneColliderOnly) {
  // A wide, thin trigger plane under everything: the drag plane of a board.
  auto* plane = Box("plane", {0, -1, 0}, {200, 0.02f, 200});
  plane->isTrigger = true;
  // Slanted so that distance and drop differ: falling 50.99 from y = 50 to the top face at -0.99
  // takes about 52 units of ray, inside the limit of 100 but well past 10.
  Ray down{{3, 50, 4}, glm::normalize(glm::vec3(0, -1, 0.2f))};
  RaycastHit hit;
  ASSERT_TRUE(plane->Raycast(down, hit, 100));
  EXPECT_EQ(hit.collider, plane);
  EXPECT_NEAR(hit.point.y, -0.99f, 1e-3f);
  EXPECT_NEAR(glm::length(hit.point - down.origin), hit.distance, 1e-3f);
  // Beyond the limit, pointing away, or disabled: no hit.
  EXPECT_FALSE(plane->Raycast(down, hit, 10));
  EXPECT_FALSE(plane->Raycast(Ray{{0, 50, 0}, {0, 1, 0}}, hit, 100));
  plane->SetEnabled(false);
  EXPECT_FALSE(plane->Raycast(down, hit, 100));
  // Other colliders in the way do not matter to a single-collider ray.
  auto* near = engine.FindObject("near")->GetComponent<BoxCollider>();
  // Comes from the far side, so the face met is at 6 + 0.5 = 6.5, and the sphere at z = 10 lies in
  // between.
  ASSERT_TRUE(near->Raycast(Ray{{0, 0, 100}, {0, 0, -1}}, hit));
  EXPECT_NEAR(hit.point.z, 6.5f, 1e-3f);
}

TEST_F(RaycastTest, HitOnABodyReportsItsColliderAndBody) {
  SceneObject* o = Object("body", {0, 5, 0});
  auto* top = o->AddComponent<SphereCollider>();
  // Lifts the sphere to y = 6, resting on the box at y = 5. A ray from above meets the sphere's
  // top at 6.5; a level ray at y = 5 meets only the box.
  top->center = {0, 1, 0};
  auto* bottom = o->AddComponent<BoxCollider>();
  auto* body = o->AddComponent<RigidBody>();
  body->isKinematic = true;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 20, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.collider, top);
  EXPECT_EQ(hit.rigidBody, body);
  EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 5, -20}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, bottom);
  EXPECT_TRUE(bottom->Raycast(Ray{{0, 5, -20}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysMiss) {
  RaycastHit hit;
  // A zero direction cannot be normalised and must give a miss; lengths of zero and below must do
  // the same.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
  EXPECT_FALSE(Physics::Raycast(Forward(), hit, 0));
  EXPECT_FALSE(Physics::Raycast(Forward(), hit, -5));
}

}  // namespace
}  // namespace physics_test
