/*
 * Checks small scene components and animation state hooks by running a real engine frame by frame.
 * The billboard, pin and follower tests move objects, step a frame and compare the final
 * transforms. The relay tests step physics and collect contacts as strings in a shared log, so
 * order and repeats both count. The hook tests enter states on a small animation graph and read
 * back the parameters, root motion flag and model position that the hooks changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/scene/Billboard.h"
#include "game/scene/FixTransform.h"
#include "game/scene/MoveWith.h"
#include "game/scene/PhysicsEvent.h"
#include "game/scene/StateHooks.h"

namespace {

using engine::SceneObject;

// The position is set after parenting and is in world space, so a child's coordinates here are not
// offsets from its parent.
SceneObject* At(const char* name, glm::vec3 p, SceneObject* parent = nullptr) {
  auto* o = engine::CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  o->GetTransform().SetPosition(p);
  return o;
}

// Returns the distance between the points, not a yes or no; callers compare it with their own
// tolerance.
float Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST(SceneBehaviourTest, BillboardsFaceTheWayATurnedCameraLooks) {
  engine::Engine e;
  auto* camObj = At("Camera", {3, 8, -6});
  camObj->GetTransform().SetEulerAngles({35, -25, 0});
  camObj->AddComponent<engine::Camera>();
  auto* parent = At("Unit", {0, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 120, 0});  // the unit turns; its label must not
  auto* label = At("Label", {0, 2, 0}, parent);
  label->AddComponent<Billboard>();
  auto* fixed = At("Fixed", {1, 2, 0});
  // The flag is cleared before the first frame runs. This billboard keeps its default forward of
  // +Z, which shows that the label turns because of the camera and not by default.
  fixed->AddComponent<Billboard>()->useMainCameraOnInit = false;  // no camera given: left alone
  e.Step(0.016f);
  const auto& ct = camObj->GetTransform();
  EXPECT_LT(Near(label->GetTransform().Forward(), ct.Forward()), 1e-4f);
  EXPECT_LT(Near(label->GetTransform().Up(), ct.Up()), 1e-4f);
  EXPECT_LT(Near(fixed->GetTransform().Forward(), {0, 0, 1}), 1e-6f);
  // Turning the camera later is followed in the same frame.
  camObj->GetTransform().SetEulerAngles({10, 70, 0});
  e.Step(0.016f);
  EXPECT_LT(Near(label->GetTransform().Forward(), ct.Forward()), 1e-4f);
  // A camera that replaces a destroyed one is followed as well.
  e.DestroyImmediate(camObj);
  // The old camera is destroyed by now, so ct refers to a dead transform and the check below reads
  // the new camera instead.
  auto* next = At("Camera2", {0, 5, 5});
  next->GetTransform().SetEulerAngles({60, 180, 0});
  next->AddComponent<engine::Camera>();
  e.Step(0.016f);
  EXPECT_LT(Near(label->GetTransform().Forward(), next->GetTransform().Forward()), 1e-4f);
}

TEST(SceneBehaviourTest, PinsAndFollowersWriteAfterEveryoneElseMoved) {
  engine::Engine e;
  auto* carrier = At("Carrier", {0, 0, 0});
  auto* pinned = At("Pinned", {1, 1, 1}, carrier);
  auto* fixPos = pinned->AddComponent<FixPosition>();
  // Turned before FixRotation is added, so 30 degrees is the rotation to be held when the carrier
  // turns by 90.
  pinned->GetTransform().SetRotation(engine::math::Euler(0, 30, 0));
  pinned->AddComponent<FixRotation>();
  auto* target = At("Target", {2, 0, 0});
  auto* follower = At("Follower", {2, 1, -1});
  // Kept inactive while MoveWith is added, so that the target is already set when the object
  // becomes active and the offset is measured. That offset is (2, 1, -1) - (2, 0, 0) = (0, 1, -1),
  // which puts the follower at (5, 1, 4) once the target is at (5, 0, 5).
  follower->SetActive(false);
  follower->AddComponent<MoveWith>()->target = target;
  follower->SetActive(true);
  // Moved before the first frame: the offset measured at creation still holds.
  target->GetTransform().SetPosition({5, 0, 5});
  carrier->GetTransform().SetPosition({10, 0, 0});
  carrier->GetTransform().SetEulerAngles({0, 90, 0});
  e.Step(0.016f);
  EXPECT_LT(Near(pinned->GetTransform().Position(), {1, 1, 1}), 1e-5f);
  // The absolute value is taken because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(pinned->GetTransform().Rotation(), engine::math::Euler(0, 30, 0))), 1.f, 1e-5f);
  EXPECT_LT(Near(follower->GetTransform().Position(), {5, 1, 4}), 1e-5f);
  // The new position is checked twice: right after the call, with no frame between, and again
  // after a frame, where the old pin would otherwise pull the object back.
  fixPos->ChangeFixedPosition({-3, 0, 0});
  EXPECT_LT(Near(pinned->GetTransform().Position(), {-3, 0, 0}), 1e-5f);  // at once
  e.Step(0.016f);
  EXPECT_LT(Near(pinned->GetTransform().Position(), {-3, 0, 0}), 1e-5f);
}

// Contact relays through the physics world, stepped one fixed step at a time.
class RelayTest : public ::testing::Test {
 protected:
  // One engine step per fixed step, so a position set between calls gets its own physics step and
  // no contact is skipped.
  void StepFixed(int n = 1) {
    for (int i = 0; i < n; ++i) e.Step(e.GetTime().fixedDeltaTime);
  }
  engine::Engine e;
  std::vector<std::string> log;
};

TEST_F(RelayTest, PhysicsEventRelaysTriggersAndCollisions) {
  auto* zoneObj = At("zone", {0, 0, 0});
  auto* zone = zoneObj->AddComponent<engine::BoxCollider>();
  zone->size = glm::vec3(2);
  zone->isTrigger = true;
  auto* relay = zoneObj->AddComponent<PhysicsEvent>();
  relay->onTriggerEnter.Add([&](engine::Collider& c) { log.push_back("enter:" + c.GetSceneObject().Name()); });
  relay->onTriggerExit.Add([&](engine::Collider& c) { log.push_back("exit:" + c.GetSceneObject().Name()); });
  auto* floorObj = At("floor", {10, -0.5f, 0});
  floorObj->AddComponent<engine::BoxCollider>()->size = {4, 1, 4};
  auto* floorRelay = floorObj->AddComponent<PhysicsEvent>();
  floorRelay->onCollisionEnter.Add([&](const engine::Collision& c) {
    log.push_back("hit:" + c.collider->GetSceneObject().Name());
  });
  auto* mover = At("mover", {5, 0, 0});
  mover->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  // Outside, inside and outside again: the zone spans -1 to 1 on x and the mover's radius is 0.3.
  // The mover also stays clear of the floor, which begins at x = 8.
  for (float x : {5.f, 0.f, -5.f}) {
    mover->GetTransform().SetPosition({x, 0, 0});
    StepFixed();
  }
  // The ball's underside starts 0.7 above the floor's top at y = 0. It falls and then rests there,
  // and the log must still hold a single hit.
  auto* ball = At("ball", {10, 1, 0});
  ball->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  ball->AddComponent<engine::RigidBody>();
  StepFixed(60);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:mover", "exit:mover", "hit:ball"}));
}

TEST_F(RelayTest, Hitbox3DIgnoresItsOwnBody) {
  // One body with a solid part and a trigger hitbox that overlap each other.
  auto* body = At("body", {0, 5, 0});
  body->AddComponent<engine::BoxCollider>()->size = glm::vec3(1);
  auto* rb = body->AddComponent<engine::RigidBody>();
  // Without gravity the body stays at y = 5, so the sword placed later still meets the hitbox.
  rb->useGravity = false;
  auto* boxObj = At("hitbox", {0, 5.3f, 0}, body);
  auto* trigger = boxObj->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  // Added after the collider, which it has to find on its own object.
  auto* hitbox = boxObj->AddComponent<Orbex::Hitbox3D>();  // finds its own collider
  EXPECT_EQ(hitbox->coll.Get(), trigger);
  hitbox->onTriggerEnter.Add([&](engine::Collider& c) { log.push_back("enter:" + c.GetSceneObject().Name()); });
  hitbox->onTriggerExit.Add([&](engine::Collider& c) { log.push_back("exit:" + c.GetSceneObject().Name()); });
  StepFixed(3);
  EXPECT_TRUE(log.empty());
  // The filter itself, for a contact with the own body as another world might report it.
  hitbox->OnTriggerEnter(*body->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(log.empty());

  // Sits at the hitbox's centre and does not belong to the body, so it must get through the filter
  // that dropped the body's own box.
  auto* other = At("sword", {0, 5.3f, 0});
  other->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  StepFixed();
  EXPECT_EQ(log, std::vector<std::string>{"enter:sword"});
  // The sword has not moved, so the exit comes from the collider being switched off; it is
  // expected after the next physics step.
  hitbox->SetColliderActive(false);  // a disabled hitbox ends its contacts
  StepFixed();
  EXPECT_FALSE(trigger->Enabled());
  EXPECT_EQ(log, (std::vector<std::string>{"enter:sword", "exit:sword"}));
}

// A controller with a 2-second state "Long" and a 1-second state "Short", both sped by "speed".
class HookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto g = std::make_shared<engine::AnimationGraph>();
    g->AddFloat("speed", 1).AddFloat("value", -1);
    g->AddState("Short", std::make_shared<engine::AnimationClip>("Short", 1.f, true));
    g->AddState("Long", std::make_shared<engine::AnimationClip>("Long", 2.f, false));
    // Just "Long" is tied to the parameter here, so setting "speed" changes how fast that state
    // plays.
    g->SetSpeedParameter("Long", "speed");
    parent = At("Unit", {4, 0, 2});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    // Half a unit away from its parent, so that a snap onto the parent can be told from no
    // movement.
    model = At("Model", {4.5f, 0, 2}, parent);
    anim = model->AddComponent<engine::AnimationController>();
    anim->SetGraph(g);
    e.Step(0.016f);
  }
  // Play is followed by a frame so that the hooks of the new state have run before the caller
  // reads their effects.
  void Enter(const char* state) {
    anim->Play(state);
    e.Step(0.016f);
  }
  engine::Engine e;
  SceneObject *parent = nullptr, *model = nullptr;
  engine::AnimationController* anim = nullptr;
};

TEST_F(HookTest, FixedLengthPlaysAStateInItsFixedTime) {
  auto fit = std::make_shared<FixedAnimationLength>();
  fit->speedMultiParaName = "speed";
  anim->AddStateHook("Long", fit);
  Enter("Long");
  // The clip lasts 2 s and is to be played in 1 s, hence a speed of 2 / 1 = 2.
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.f);
  // Sixty frames make 1 s, one full pass at that speed. The frame inside Enter adds about 0.016 of
  // a pass, which the tolerance of 0.03 covers.
  for (int i = 0; i < 60; ++i) e.Step(1.f / 60);
  EXPECT_NEAR(anim->CurrentStateInfo().normalizedTime, 1.f, 0.03f);
  // Reset first, because the 2 from the earlier entry would hide whether the inactive hook wrote
  // the parameter.
  anim->SetFloat("speed", 1);
  fit->isActive = false;
  Enter("Long");
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 1.f);
}

TEST_F(HookTest, RandomValuesRoundHalvesToEvenAndCanDrawOnce) {
  struct Case {
    float lo, hi;
    bool round;
    float expected;
  };
  // Equal bounds leave the draw one possible value, so the rounding can be checked exactly. 2.5
  // goes to 2 and 3.5 to 4, the even neighbour each time, while 2.6 is no tie and goes to 3.
  for (const Case& c : {Case{2.5f, 2.5f, true, 2}, Case{3.5f, 3.5f, true, 4}, Case{-2.5f, -2.5f, true, -2},
                        Case{2.6f, 2.6f, true, 3}, Case{1.25f, 1.25f, false, 1.25f}}) {
    RandomAnimValue r;
    r.animParameterName = "value";
    r.lowerValue = c.lo;
    r.higherValue = c.hi;
    r.isRoundNumber = c.round;
    r.DoRandomValue(*anim);
    EXPECT_FLOAT_EQ(anim->GetFloat("value"), c.expected) << c.lo;
  }
  auto once = std::make_shared<RandomAnimValue>();
  once->animParameterName = "value";
  once->lowerValue = 0;
  once->higherValue = 10;
  once->playOnce = true;
  anim->AddStateHook("Long", once);
  Enter("Long");
  const float first = anim->GetFloat("value");
  EXPECT_EQ(first, std::round(first));
  EXPECT_GE(first, 0.f);
  EXPECT_LE(first, 10.f);
  // -7 lies outside the range 0 to 10, so a second draw could not produce it by chance. Playing
  // "Short" in between makes the next call a fresh entry into "Long".
  anim->SetFloat("value", -7);
  Enter("Short");
  Enter("Long");
  EXPECT_EQ(anim->GetFloat("value"), -7.f);  // drawn once only
  EXPECT_EQ(once->playCount, 1);
}

TEST_F(HookTest, RootMotionHookSnapsToTheParentAndSwitchesRootMotion) {
  auto root = std::make_shared<ActiveRootMotion>();
  root->isActive = false;
  root->resetOnExit = true;
  anim->AddStateHook("Long", root);
  // Switched on first, so the false read after entry must come from the hook.
  anim->SetApplyRootMotion(true);
  Enter("Long");
  EXPECT_FALSE(anim->applyRootMotion);
  EXPECT_LT(Near(model->GetTransform().Position(), parent->GetTransform().Position()), 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(model->GetTransform().Rotation(), parent->GetTransform().Rotation())), 1.f, 1e-5f);
  // Moves the model off its parent again, so the check after the fade tests the reset on exit and
  // not the snap on entry.
  model->GetTransform().SetLocalPosition({1, 0, 0});
  anim->CrossFade("Short", 0.05f);
  // Six frames are 0.096 s, comfortably longer than the 0.05 s fade.
  for (int i = 0; i < 6; ++i) e.Step(0.016f);  // the fade ends: the state is left
  EXPECT_LT(Near(model->GetTransform().Position(), parent->GetTransform().Position()), 1e-5f);
}

}  // namespace
