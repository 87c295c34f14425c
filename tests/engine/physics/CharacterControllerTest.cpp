#include "PhysicsFixture.h"

namespace physics_test {
namespace {

struct CharacterControllerTest : PhysicsTest {
  CharacterController* cc = nullptr;
  void SetUp() override {
    // A unit-sized capsule (radius 0.5, height 2) standing at the origin; a wall at x = 2.
    cc = Object("unit", {0, 0, 0})->AddComponent<CharacterController>();
    Box("wall", {2.5f, 0, 0}, {1, 10, 40});  // face at x = 2
  }
  glm::vec3 Pos() const { return cc->GetTransform().Position(); }
};

TEST_F(CharacterControllerTest, StoppedByAWall) {
  CollisionFlags f = cc->Move({5, 0, 0});
  EXPECT_TRUE(f & CollisionSides);
  EXPECT_FALSE(f & CollisionBelow);
  EXPECT_NEAR(Pos().x, 1.5f, 0.03f);  // touching: 2 - radius, less the skin
  EXPECT_LE(Pos().x, 1.5f);
  // Pushing on stays put.
  cc->Move({1, 0, 0});
  EXPECT_NEAR(Pos().x, 1.5f, 0.03f);
}

TEST_F(CharacterControllerTest, SlidesAlongTheWall) {
  cc->Move({4, 0, 3});  // into the wall at an angle
  EXPECT_NEAR(Pos().x, 1.5f, 0.03f);
  EXPECT_NEAR(Pos().z, 3.f, 0.05f);  // the along-wall part is kept
  EXPECT_NEAR(Pos().y, 0.f, 1e-3f);
}

TEST_F(CharacterControllerTest, MovesFreelyAwayAndThroughTriggers) {
  Box("zone", {-3, 0, 0}, glm::vec3(2))->isTrigger = true;
  EXPECT_EQ(cc->Move({-6, 0, 0}), CollisionNone);
  EXPECT_NEAR(Pos().x, -6.f, 1e-4f);
}

TEST_F(CharacterControllerTest, AWallWhoseMaskLeavesTheUnitOutDoesNotBlock) {
  engine.FindObject("wall")->GetComponent<BoxCollider>()->collisionMask = 2;  // the unit is group 1
  cc->Move({5, 0, 0});
  EXPECT_NEAR(Pos().x, 5.f, 1e-4f);
}

TEST_F(CharacterControllerTest, DisabledWallDoesNotBlockAndDisabledControllerDoesNotMove) {
  engine.FindObject("wall")->GetComponent<BoxCollider>()->SetEnabled(false);
  cc->Move({5, 0, 0});
  EXPECT_NEAR(Pos().x, 5.f, 1e-4f);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionNone);
  EXPECT_NEAR(Pos().x, 5.f, 1e-4f);
}

TEST_F(CharacterControllerTest, OwnChildCollidersDoNotBlock) {
  SceneObject* weapon = engine.CreateObject("weapon", &cc->GetTransform());
  weapon->GetTransform().SetLocalPosition({0.8f, 0, 0});
  weapon->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  cc->Move({-2, 0, 0});
  EXPECT_NEAR(Pos().x, -2.f, 1e-4f);
}

TEST_F(CharacterControllerTest, GroundedOnlyAfterTouchingTheFloor) {
  Box("floor", {0, -2, 0}, {20, 1, 20});  // top at y = -1.5, capsule bottom at -1
  cc->Move({0, -0.2f, 0});
  EXPECT_FALSE(cc->IsGrounded());
  CollisionFlags f = cc->Move({0.5f, -2, 0});
  EXPECT_TRUE(f & CollisionBelow);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Pos().y, -0.5f, 0.03f);
  EXPECT_NEAR(Pos().x, 0.5f, 0.03f);
  cc->Move({0.1f, 0, 0});
  EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, ControllersBlockEachOtherAndTriggerZones) {
  auto* other = Object("other", {0, 0, 3})->AddComponent<CharacterController>();
  cc->Move({0, 0, 5});
  EXPECT_NEAR(Pos().z, 2.f, 0.03f);  // two radii apart
  // Another unit walking into a trigger zone enters it.
  auto* zone = Box("zone", {-4, 0, 3}, glm::vec3(2));
  zone->isTrigger = true;
  Record(zone);
  other->Move({-4, 0, 0});
  StepFixed();
  EXPECT_EQ(Count("zone:TriggerEnter:other"), 1u);
}

TEST_F(CharacterControllerTest, PushedOutWhenStartingInsideAnotherCollider) {
  Box("crate", {0.8f, 0, 0}, glm::vec3(1));  // overlaps the capsule by 0.2
  cc->Move({0, 0, 0.5f});
  EXPECT_LE(Pos().x, -0.19f);  // pushed back out to the crate's face at x = 0.3
  EXPECT_NEAR(Pos().z, 0.5f, 0.05f);
}

// A unit pressed against another repeats the same Move every frame, and the controller answers a
// repeat without sweeping again: any change to what it could meet must still be seen.
TEST_F(CharacterControllerTest, APressedUnitSeesEveryChangeAroundIt) {
  struct Case {
    const char* change;
    void (*apply)(CharacterControllerTest&, CharacterController&);
    glm::vec2 xz;  // where one more push of 1 along z ends
  };
  const Case cases[] = {
      {"moved away", [](auto&, auto& o) { o.GetTransform().SetPosition({0, 0, 4.5f}); }, {0, 3}},
      {"disabled", [](auto&, auto& o) { o.SetEnabled(false); }, {0, 3}},
      {"turned trigger", [](auto&, auto& o) { o.isTrigger = true; }, {0, 3}},
      {"masks the unit out", [](auto&, auto& o) { o.collisionMask = 2; }, {0, 3}},
      {"moved onto it", [](auto&, auto& o) { o.GetTransform().SetPosition({0, 0, 2.7f}); }, {0, 1.7f}},
      {"grown", [](auto&, auto& o) { o.radius = 0.7f; }, {0, 1.8f}},
      {"a crate dropped beside", [](auto& t, auto&) { t.Box("crate", {0.8f, 0, 2}, glm::vec3(1)); }, {-0.2f, 2}},
  };
  struct Scene : CharacterControllerTest {  // a fresh world a case
    void TestBody() override {}
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scene t;
    t.SetUp();
    auto* other = t.Object("other", {0, 0, 3})->AddComponent<CharacterController>();
    t.cc->Move({0, 0, 5});
    for (int i = 0; i < 3; ++i) t.cc->Move({0, 0, 1});  // pressed: the same Move again and again
    ASSERT_NEAR(t.Pos().z, 2.f, 0.03f);
    c.apply(t, *other);
    t.StepFixed();
    t.cc->Move({0, 0, 1});
    EXPECT_NEAR(t.Pos().x, c.xz.x, 0.05f);
    EXPECT_NEAR(t.Pos().z, c.xz.y, 0.05f);
  }
}

}  // namespace
}  // namespace physics_test
