/*
 * Checks the transform hierarchy, the rotation and scalar math helpers, and the seeded random
 * generator. The transform tests each build a small scene in their own Engine, change it through a
 * parent or child, and read the effect back from the other side. The math tests mostly rotate +Z
 * or +Y and compare the resulting direction, so they pin down the axis and angle conventions
 * rather than raw quaternion components. The random test runs two generators in lockstep.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

using namespace engine;

// Compares each axis on its own with an absolute tolerance, so a failure names the component that
// is off.
static void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldFollowsParentAndKeepWorldReparenting) {
  Engine e;
  auto* parent = e.CreateObject("p");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* child = e.CreateObject("c", &parent->GetTransform());
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // +Z of the parent points to world +X after a 90 degree turn about Y; scale 2.
  ExpectNear(child->GetTransform().Position(), {12, 0, 0});
  // The direction stays unit length: the parent's scale of 2 stretches the child's offset but not
  // its forward vector.
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});

  auto* other = e.CreateObject("o");
  other->GetTransform().SetPosition({0, 5, 0});
  // With true the world pose is kept and the local one is recomputed: world (12, 0, 0) minus the
  // new parent's (0, 5, 0) gives local (12, -5, 0).
  child->GetTransform().SetParent(&other->GetTransform(), true);
  ExpectNear(child->GetTransform().Position(), {12, 0, 0});
  ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
  ExpectNear(child->GetTransform().LocalPosition(), {12, -5, 0});

  // With false the local values are carried over unchanged, and the world pose follows from the
  // new parent.
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  ExpectNear(child->GetTransform().LocalPosition(), {12, -5, 0});
}

TEST(Transform, OnlyARealChangeMovesTheVersionOfTheSubtree) {
  Engine e;
  Transform& parent = e.CreateObject("p")->GetTransform();
  Transform& child = e.CreateObject("c", &parent)->GetTransform();
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalRotation(math::Euler(0, 30, 0));
  parent.SetLocalScale({2, 2, 2});
  // Sampled after the first round of setters, so the repeats below are compared with a settled
  // state.
  const uint64_t p0 = parent.Version(), c0 = child.Version();
  // The same values again, locally or in world space: nothing moved.
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalRotation(math::Euler(0, 30, 0));
  parent.SetLocalScale({2, 2, 2});
  parent.SetPositionAndRotation(parent.Position(), parent.Rotation());
  EXPECT_EQ(parent.Version(), p0);
  EXPECT_EQ(child.Version(), c0);
  parent.SetLocalPosition({1, 2, 4});
  EXPECT_GT(parent.Version(), p0);
  EXPECT_GT(child.Version(), c0);
  ExpectNear(child.Position(), {1, 2, 4});
}

TEST(Transform, ReparentingUnderOwnDescendantIsRefused) {
  Engine e;
  auto* a = e.CreateObject("a");
  auto* b = e.CreateObject("b", &a->GetTransform());
  // Accepting this would close a loop, a under b under a. The call leaves both links as they were.
  a->GetTransform().SetParent(&b->GetTransform());
  EXPECT_EQ(a->GetTransform().Parent(), nullptr);
  EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
}

TEST(Transform, HierarchyOrderAndActiveInHierarchy) {
  Engine e;
  auto* root = e.CreateObject("root");
  auto* a = e.CreateObject("a", &root->GetTransform());
  e.CreateObject("a1", &a->GetTransform());
  e.CreateObject("b", &root->GetTransform());
  std::vector<std::string> names;
  // Objects come depth first, each parent before its children and siblings in creation order,
  // which is why "a1" precedes "b".
  e.ForEachObject([&](SceneObject& o) { names.push_back(o.Name()); });
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "b"}));
  root->SetActive(false);
  // Deactivating the root leaves the child's own flag alone; only the state combined with its
  // ancestors turns false.
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_EQ(root->GetTransform().Find("a/a1")->GetSceneObject().Name(), "a1");
}

struct EulerCase {
  glm::vec3 euler;
  glm::vec3 forward;  // where +Z ends up
};

TEST(MathUtil, EulerConventionAndRoundTrip) {
  const EulerCase cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 180, 0}, {0, 0, -1}},
      {{30, 45, 10}, {0, 0, 0}},
  };
  for (auto& c : cases) {
    glm::quat q = math::Euler(c.euler);
    // A zero forward marks a case with no hand-worked direction; it gets the round trip check
    // only.
    if (glm::length(c.forward) > 0) ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
    glm::quat back = math::Euler(math::ToEuler(q));
    // Compares rotations, not angle triples, because several triples can describe one rotation,
    // for instance at a pitch of 90 degrees.
    EXPECT_LT(math::Angle(q, back), 0.01f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  // Z is applied first, then X, then Y.
  glm::quat zxy = math::Euler(20, 30, 40);
  // In a quaternion product the rightmost factor turns the vector first, so Z is written last.
  glm::quat manual = math::AngleAxis(30, {0, 1, 0}) * math::AngleAxis(20, {1, 0, 0}) * math::AngleAxis(40, {0, 0, 1});
  EXPECT_LT(math::Angle(zxy, manual), 0.001f);
}

TEST(MathUtil, LookRotationTurnsZOntoForward) {
  for (glm::vec3 f : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 1, 1), glm::vec3(0, 1, 0)}) {
    glm::quat q = math::LookRotation(f);
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(f));
  }
  glm::quat q = math::LookRotation({1, 0, 0});
  ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
  // A zero vector has no direction, so the result is the identity; glm's constructor takes w
  // first.
  EXPECT_EQ(math::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(MathUtil, ScalarHelpers) {
  // Ties go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4.
  struct {
    float in, out;
  } rounding[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto& r : rounding) EXPECT_EQ(math::RoundToEven(r.in), r.out) << r.in;
  EXPECT_EQ(math::MoveTowards(0.f, 10.f, 3.f), 3.f);
  // Only 1 is left of the way and the step is 3, so the result stops at the target instead of
  // reaching 12.
  EXPECT_EQ(math::MoveTowards(9.f, 10.f, 3.f), 10.f);
  ExpectNear(math::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4), {0, 0, 4});
  EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::InverseLerp(2, 4, 3), 0.5f);
  // Equal ends would divide by zero; the helper answers 0 instead.
  EXPECT_FLOAT_EQ(math::InverseLerp(2, 2, 3), 0);
  ExpectNear(math::Slerp(glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), 0.5f), glm::normalize(glm::vec3(1, 0, 1)));
}

TEST(Random, RangesAndSeeds) {
  engine::Random a(42), b(42);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = a.Range(1.f, 2.f);
    // The value is dropped, but the draw keeps b at the same point of its sequence as a; without
    // it the next integer comparison would drift.
    b.Range(1.f, 2.f);
    ASSERT_GE(f, 1.f);
    ASSERT_LE(f, 2.f);
    sawMin |= v == 0;
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty integer range returns its lower bound, although the upper bound is otherwise
  // excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
}
