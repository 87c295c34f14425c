/*
 * Checks how cameras map between world and screen, which camera counts as the main one, and how
 * virtual cameras drive a real one through a brain. The fixture owns an engine and a fixed screen
 * size, and the tests build their cameras as scene objects in that engine. Projection is tested as
 * a round trip from point to pixel to ray and back. Selection is tested by switching objects and
 * components on and off, and blending by stepping the engine in fixed time slices, so the order
 * and number of steps decide the expected positions.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

struct CameraFixture : ::testing::Test {
  void SetUp() override { Screen::SetSize(540, 960); }
  // The default tag makes the camera a candidate for the tagged main camera; tests of the fallback
  // by depth pass another tag.
  Camera* MakeCamera(glm::vec3 pos, glm::vec3 target, const char* tag = "MainCamera") {
    SceneObject* o = e.CreateObject("cam");
    o->SetTag(tag);
    o->GetTransform().SetPosition(pos);
    o->GetTransform().LookAt(target);
    return o->AddComponent<Camera>();
  }
  Engine e;
};

}  // namespace

TEST_F(CameraFixture, RayThroughProjectedPointPassesThroughIt) {
  struct Pose {
    glm::vec3 pos, target;
    float fov;
  };
  const Pose poses[] = {{{0, 8, -10}, {0, 0, 1}, 40}, {{3, 2, 5}, {-1, 0, -2}, 70}, {{0, 0, 0}, {0, 0, 1}, 60}};
  const glm::vec3 points[] = {{0, 0, 1}, {1.5f, 0.3f, 0.5f}, {-2, 1, 2}, {0.2f, -0.4f, 3}};
  for (const auto& pose : poses) {
    Camera* cam = MakeCamera(pose.pos, pose.target);
    cam->fieldOfView = pose.fov;
    for (glm::vec3 p : points) {
      glm::vec3 s = cam->WorldToScreenPoint(p);
      // The z of a screen point is its depth, so this leaves out points at or behind the near
      // plane, where the ray begins.
      if (s.z <= cam->nearClip) continue;
      Ray r = cam->ScreenPointToRay(glm::vec2(s));
      // The direction has unit length, so this dot product is the distance along the ray to the
      // point nearest p. If p lies on the ray, that nearest point is p itself.
      float t = glm::dot(p - r.origin, r.direction);
      glm::vec3 closest = r.GetPoint(t);
      EXPECT_LT(glm::distance(closest, p), 1e-3f) << "fov " << pose.fov;
      EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
      // Depth is measured along the view direction, not as distance: from the origin looking along
      // +Z, the point (1.5, 0.3, 0.5) has depth 0.5.
      EXPECT_NEAR(s.z, glm::dot(p - pose.pos, cam->GetTransform().Forward()), 1e-4f);
    }
    // Removes this pose's camera so that cameras do not pile up; cam must not be used after this.
    e.DestroyImmediate(&cam->GetSceneObject());
  }
}

TEST_F(CameraFixture, FrameIsLeftHandedWithOriginBottomLeft) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 5});
  // Half of the 540 by 960 screen set in SetUp gives 270 and 480.
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 270);   // +X is right
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 480);   // +Y is up, pixels grow upwards
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);    // behind
  Ray corner = cam->ScreenPointToRay({0, 0});
  EXPECT_LT(corner.direction.x, 0);
  EXPECT_LT(corner.direction.y, 0);
  EXPECT_GT(corner.direction.z, 0);
  EXPECT_NEAR(corner.origin.z, cam->nearClip, 1e-5f);  // starts on the near plane
}

TEST_F(CameraFixture, MainCameraPrefersTagThenDepth) {
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 1}, "Untagged");
  b->depth = 2;
  EXPECT_EQ(Camera::Main(), b);
  Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 1});
  // The lowest depth of the three, so the tagged camera can win only by its tag.
  tagged->depth = -5;
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), b);
  // Disabling the component has to drop a camera from the choice just as deactivating its object
  // does.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), a);
  a->GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraFixture, EachEngineSeesOnlyItsOwnCameras) {
  Camera* mine = MakeCamera({0, 0, 0}, {0, 0, 1});
  {
    Engine other;  // current while it lives
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* theirs = other.CreateObject("cam")->AddComponent<Camera>();
    EXPECT_EQ(Camera::AllLive(), std::vector<Camera*>{theirs});
    mine->SetEnabled(false);  // leaves its own engine's list from under another engine
  }
  // The other engine is gone and this one is current again; the list is empty because mine was
  // disabled inside the block.
  EXPECT_TRUE(Camera::AllLive().empty());
  mine->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), mine);
}

TEST_F(CameraFixture, VirtualCamerasSwitchByActivationAndBlend) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* brain = cam->GetSceneObject().AddComponent<CameraBrain>();
  brain->blendSeconds = 1;
  // With a linear ease over one second, the blended share equals the elapsed time, which keeps the
  // expected values below simple.
  brain->ease = Ease::Linear;
  auto makeV = [&](const char* name, glm::vec3 pos, int priority, float fov) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  };
  VirtualCamera* wait = makeV("wait", {0, 5, -5}, 10, 40);
  VirtualCamera* follow = makeV("follow", {10, 5, -5}, 20, 60);
  // Switched off before the first step, otherwise its priority of 20 would beat 10 and the brain
  // would snap to it.
  follow->GetSceneObject().SetActive(false);

  e.Step(0.1f);  // first frame: the brain snaps to the live camera
  EXPECT_EQ(brain->Current(), wait);
  EXPECT_NEAR(cam->GetTransform().Position().x, 0, 1e-4f);
  EXPECT_NEAR(cam->fieldOfView, 40, 1e-4f);

  follow->GetSceneObject().SetActive(true);  // higher priority takes over, blending
  e.Step(0.1f);
  EXPECT_EQ(brain->Current(), follow);
  // The step that starts the takeover adds no blend time, so these five make 0.5 s. Position x is
  // then half of 10, and the field of view is 40 + 0.5 * 20 = 50.
  for (int i = 0; i < 5; ++i) e.Step(0.1f);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(cam->GetTransform().Position().x, 5, 1e-3f);  // half way after 0.5 s
  EXPECT_NEAR(cam->fieldOfView, 50, 1e-3f);
  // Six steps bring the blend to 1.1 s, past its one second, so rounding in the sums cannot leave
  // it unfinished.
  for (int i = 0; i < 6; ++i) e.Step(0.1f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(cam->GetTransform().Position().x, 10, 1e-4f);

  // Deactivating the live one hands back to the other; with none live the camera stays.
  follow->GetSceneObject().SetActive(false);
  e.Step(0.1f);
  EXPECT_EQ(brain->Current(), wait);
  wait->GetSceneObject().SetActive(false);
  for (int i = 0; i < 3; ++i) e.Step(0.1f);
  // Taken after a few frames with no live virtual camera; the long step that follows must not move
  // the camera any further.
  glm::vec3 held = cam->GetTransform().Position();
  e.Step(0.5f);
  EXPECT_EQ(brain->Current(), nullptr);
  EXPECT_LT(glm::distance(cam->GetTransform().Position(), held), 1e-5f);
}

TEST_F(CameraFixture, EqualPrioritiesGoToTheLatestActivated) {
  auto make = [&](const char* n) {
    auto* v = e.CreateObject(n)->AddComponent<VirtualCamera>();
    v->priority = 5;
    return v;
  };
  VirtualCamera* a = make("a");
  VirtualCamera* b = make("b");
  EXPECT_EQ(VirtualCamera::Live(), b);
  // Switching a off and on again makes it the latest activated, although b was created after it.
  a->GetSceneObject().SetActive(false);
  a->GetSceneObject().SetActive(true);
  EXPECT_EQ(VirtualCamera::Live(), a);
}
