#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> Hold(const char* name, float length, const char* path, glm::vec3 pos, bool loop = true) {
  auto c = std::make_shared<AnimationClip>(name, length, loop);
  c->AddTrack(path, TrackChannel::Position, {{0, pos}, {length, pos}});
  return c;
}

// A figure "Unit" with children "Body" and "Body/Arm", animated by a controller on "Unit".
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    engine.GetTime().maximumDeltaTime = 10.f;
    unit = engine.CreateObject("Unit");
    body = &engine.CreateObject("Body", &unit->GetTransform())->GetTransform();
    arm = &engine.CreateObject("Arm", body)->GetTransform();
    arm->SetLocalPosition({0.5f, 0, 0});
    anim = unit->AddComponent<AnimationController>();
  }
  void Use(std::shared_ptr<AnimationGraph> g) { anim->SetGraph(std::move(g)); }
  void Steps(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Engine engine;
  SceneObject* unit;
  Transform* body;
  Transform* arm;
  AnimationController* anim;
};

TEST(AnimationClip, SamplesKeyframesByInterpolation) {
  struct Case {
    Interpolation interpolation;
    float time;
    float expectedX;
  };
  const Case cases[] = {
      {Interpolation::Linear, 0.25f, 1.f},  {Interpolation::Linear, 0.5f, 2.f},
      {Interpolation::Linear, 0.75f, 3.f},  {Interpolation::Smooth, 0.125f, 0.3125f},
      {Interpolation::Smooth, 0.5f, 2.f},   {Interpolation::Step, 0.4f, 0.f},
      {Interpolation::Step, 0.5f, 2.f},     {Interpolation::Linear, -1.f, 0.f},
      {Interpolation::Linear, 5.f, 4.f},
  };
  for (const auto& c : cases) {
    AnimationClip clip("c", 1.f);
    // Keys given out of order: the clip sorts them.
    clip.AddTrack("Body", TrackChannel::Position, {{1, {4, 0, 0}}, {0, {0, 0, 0}}, {0.5f, {2, 0, 0}}}, c.interpolation);
    Pose pose;
    clip.Sample(c.time, pose);
    ASSERT_NE(pose.Find("Body"), nullptr);
    EXPECT_NEAR(pose.Find("Body")->position.x, c.expectedX, 1e-5f)
        << static_cast<int>(c.interpolation) << " at " << c.time;
    EXPECT_EQ(pose.Find("Body")->mask, BonePose::kPosition);
  }
  // Rotation keys are Euler degrees, blended the short way.
  AnimationClip turn("turn", 1.f);
  turn.AddTrack("Arm", TrackChannel::Rotation, {{0, {0, 350, 0}}, {1, {0, 10, 0}}});
  turn.SetProcedural([](float, float n, Pose& p) { p.SetScale("Arm", glm::vec3(1 + n)); });
  Pose pose;
  turn.Sample(0.5f, pose);
  EXPECT_LT(math::Angle(pose.Find("Arm")->rotation, glm::quat(1, 0, 0, 0)), 0.01f);
  EXPECT_FLOAT_EQ(pose.Find("Arm")->scale.x, 1.5f);
}

TEST_F(AnimationTest, CrossFadeMidpointBlendsBothPosesAndTheRestPose) {
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("isMoving");
  auto run = Hold("Run", 1.f, "Body", {2, 0, 0});
  run->AddTrack("Arm", TrackChannel::Position, {{0, {0.5f, 1, 0}}});
  g->AddState("Idle", Hold("Idle", 1.f, "Body", {0, 0, 0}));
  g->AddState("Run", run);
  g->AddTransition("Idle", "Run").When("isMoving").Fade(0.2f);
  Use(g);
  engine.Step(0.1f);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetBool("isMoving", true);
  engine.Step(0.1f);  // transition taken: fade at 0
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_NEAR(body->LocalPosition().x, 0.f, 1e-5f);
  engine.Step(0.1f);  // halfway
  EXPECT_NEAR(body->LocalPosition().x, 1.f, 1e-5f);
  // Idle leaves the arm alone: it blends from its rest pose.
  EXPECT_NEAR(arm->LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(arm->LocalPosition().x, 0.5f, 1e-5f);
  engine.Step(0.1f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(body->LocalPosition().x, 2.f, 1e-5f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.f, 1e-5f);
}

TEST_F(AnimationTest, BonesOutsideTheNewStateRestAfterTheFadeAndSkippedPosesCatchUp) {
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("isMoving");
  auto idle = Hold("Idle", 1.f, "Body", {0, 0, 0});
  idle->AddTrack("Arm", TrackChannel::Position, {{0, {0.5f, 3, 0}}});
  auto run = Hold("Run", 1.f, "Body", {2, 0, 0});
  run->AddEvent(0.5f, "Step");
  g->AddState("Idle", idle);
  g->AddState("Run", run);
  g->AddTransition("Idle", "Run").When("isMoving").Fade(0.25f);
  g->AddTransition("Run", "Idle").WhenNot("isMoving").Fade(0.1f);
  Use(g);
  engine.Step(0.1f);
  EXPECT_NEAR(arm->LocalPosition().y, 3.f, 1e-5f);
  anim->SetBool("isMoving", true);
  Steps(4, 0.1f);  // the last pose of the fade was written at 4/5 of the way
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(arm->LocalPosition().y, 0.f, 1e-5f);  // not left at a fifth of Idle's lift

  // Without poses a clip with no events moves nothing, yet its state runs; a clip with
  // events poses as a posed run would, bones it does not move at rest.
  engine.System<AnimationSystem>().writePoses = false;
  anim->SetBool("isMoving", false);
  Steps(4, 0.1f);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_NEAR(arm->LocalPosition().y, 0.f, 1e-5f);  // posed, Idle would lift it to 3
  anim->SetBool("isMoving", true);
  Steps(4, 0.1f);
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_NEAR(body->LocalPosition().x, 2.f, 1e-5f);
  EXPECT_NEAR(arm->LocalPosition().y, 0.f, 1e-5f);
}

TEST_F(AnimationTest, TriggerIsConsumedByExactlyOneTransition) {
  auto g = std::make_shared<AnimationGraph>();
  g->AddTrigger("attack").AddFloat("attackStyle");
  g->AddState("Idle", Hold("Idle", 1.f, "Body", {0, 0, 0}));
  g->AddState("AttackA", Hold("AttackA", 1.f, "Body", {1, 0, 0}, false));
  g->AddState("AttackB", Hold("AttackB", 1.f, "Body", {2, 0, 0}, false));
  // Two transitions out of Idle test the trigger; the first that holds takes it.
  g->AddTransition("Idle", "AttackA").When("attack").When("attackStyle", ConditionMode::Less, 0.5f).Fade(0);
  g->AddTransition("Idle", "AttackB").When("attack").Fade(0);
  // AttackA could chain on the same trigger: it must not, the trigger is spent.
  g->AddTransition("AttackA", "AttackB").When("attack").Fade(0);
  g->AddTransition("AttackA", "Idle").AtExitTime(1.f).Fade(0);
  g->AddTransition("AttackB", "Idle").AtExitTime(1.f).Fade(0);
  Use(g);
  std::vector<std::string> entered;
  anim->onStateEnter.Add([&](const AnimatorStateInfo& s) { entered.push_back(s.name); });
  engine.Step(0.1f);
  anim->SetTrigger("attack");
  Steps(3, 0.1f);
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "AttackA"}));
  EXPECT_FALSE(anim->GetBool("attack"));
  anim->SetFloat("attackStyle", 1);
  anim->SetTrigger("attack");  // AttackA -> AttackB takes it at once
  engine.Step(0.1f);
  EXPECT_TRUE(anim->IsInState("AttackB"));
  EXPECT_FALSE(anim->GetBool("attack"));
  // A trigger no transition can use yet waits for one: AttackB ends in Idle, then Idle takes it.
  anim->SetTrigger("attack");
  Steps(5, 0.1f);
  EXPECT_TRUE(anim->GetBool("attack"));
  Steps(7, 0.1f);
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "AttackA", "AttackB", "Idle", "AttackB"}));
  EXPECT_FALSE(anim->GetBool("attack"));
}

// Unseen, with event bones listed, only those and the bones above them are posed; a bone the
// clip moves but no event reads is left as it is, and one the new clip does not move rests.
TEST_F(AnimationTest, UnseenPosesOnlyWhatEventsRead) {
  Transform* leg = &engine.CreateObject("Leg", &unit->GetTransform())->GetTransform();
  auto g = std::make_shared<AnimationGraph>();
  g->AddTrigger("shoot");
  auto aim = Hold("Aim", 1.f, "Body", {1, 0, 0});
  aim->AddTrack("Arm", TrackChannel::Position, {{0, {0.5f, 2, 0}}});
  aim->AddTrack("Leg", TrackChannel::Position, {{0, {0, -1, 0}}});
  aim->AddEvent(0.5f, "Fire");
  auto shoot = Hold("Shoot", 1.f, "Arm", {0.5f, 4, 0});
  shoot->AddTrack("Leg", TrackChannel::Position, {{0, {0, -2, 0}}});
  shoot->AddEvent(0.5f, "Fire");
  g->AddState("Aim", aim);
  g->AddState("Shoot", shoot);
  g->AddTransition("Aim", "Shoot").When("shoot");
  Use(g);
  anim->eventBones = {Ref<Transform>(arm)};
  engine.SetPresenting(false);
  Steps(2, 0.1f);
  EXPECT_NEAR(body->LocalPosition().x, 1.f, 1e-5f);  // above the event bone
  EXPECT_NEAR(arm->LocalPosition().y, 2.f, 1e-5f);
  EXPECT_NEAR(leg->LocalPosition().y, 0.f, 1e-5f);   // no event reads it
  leg->SetLocalPosition({0, 7, 0});  // as another component may
  anim->SetTrigger("shoot");
  Steps(2, 0.1f);
  ASSERT_TRUE(anim->IsInState("Shoot"));
  EXPECT_NEAR(arm->LocalPosition().y, 4.f, 1e-5f);
  EXPECT_NEAR(body->LocalPosition().x, 0.f, 1e-5f);  // Shoot does not move it: at rest
  EXPECT_NEAR(leg->LocalPosition().y, 7.f, 1e-5f);   // Shoot moves it, unseen: untouched
}

// Transitions are looked at again only where something could have changed: a parameter write,
// a new state, or the clock for transitions that wait for an exit time.
TEST_F(AnimationTest, TransitionsSeeEveryChangeAfterFramesOfNone) {
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("go");
  g->AddState("A", Hold("A", 1.f, "Body", {0, 0, 0}));
  g->AddState("B", Hold("B", 1.f, "Body", {1, 0, 0}));
  g->AddState("C", Hold("C", 1.f, "Body", {2, 0, 0}));
  g->AddTransition("A", "B").When("go");
  g->AddTransition("B", "C").AtExitTime(1.f);
  Use(g);
  Steps(10, 0.1f);
  EXPECT_TRUE(anim->IsInState("A"));
  anim->SetBool("go", true);  // a write after frames that took nothing
  Steps(1, 0.1f);
  EXPECT_TRUE(anim->IsInState("B"));
  Steps(8, 0.1f);  // parameters untouched: only the clock moves
  EXPECT_TRUE(anim->IsInState("B"));
  Steps(3, 0.1f);
  EXPECT_TRUE(anim->IsInState("C"));
  Steps(3, 0.1f);
  anim->Play("A");  // same parameters, another state: its transition holds at once
  Steps(1, 0.1f);
  EXPECT_TRUE(anim->IsInState("B"));
}

TEST_F(AnimationTest, ClipEventFiresOnceAtItsTime) {
  auto g = std::make_shared<AnimationGraph>();
  auto attack = Hold("Attack", 1.f, "Body", {0, 0, 0}, false);
  attack->AddEvent(0.5f, "DoAttack").AddEventNormalized(0.f, "OnStartAttackAnimation");
  auto loop = Hold("Loop", 1.f, "Body", {0, 0, 0}, true);
  loop->AddEvent(0.25f, "Step");
  g->AddState("Attack", attack);
  g->AddState("Loop", loop);
  Use(g);
  struct Relay {
    std::vector<double> hits;
    double* now;
    void DoAttack() { hits.push_back(*now); }
  };
  double now = 0;
  Relay relay{{}, &now};
  anim->ClipEvent("DoAttack").Add(Callable<void()>::Bind(&relay, &Relay::DoAttack));
  int starts = 0, loopSteps = 0;
  anim->ClipEvent("OnStartAttackAnimation").Add([&] { ++starts; });
  anim->ClipEvent("Step").Add([&] { ++loopSteps; });
  // Entered at time 0 on the first frame; its clock runs from the next.
  for (int i = 1; i <= 8; ++i) {
    now = i * 0.25;
    engine.Step(0.25f);
  }
  EXPECT_EQ(relay.hits, (std::vector<double>{0.75}));  // 0.5 s into the state
  EXPECT_EQ(starts, 1);
  // A looping clip fires every loop, even when one frame spans several.
  anim->Play("Loop");
  Steps(1, 0.5f);   // 0.5: passed 0.25 once
  Steps(1, 2.f);    // 2.5: passed 1.25 and 2.25
  EXPECT_EQ(loopSteps, 3);
}

// Sets the state's speed parameter so that it plays in `fixedTime` seconds whatever its length.
struct FixedLength : StateHook {
  float fixedTime = 1;
  std::vector<std::string>* log;
  void OnStateEnter(AnimationController& c, const AnimatorStateInfo& s) override {
    log->push_back("enter " + s.name + " " + std::to_string(s.length));
    c.SetFloat("speedMulti", s.length / fixedTime);
  }
  void OnStateExit(AnimationController&, const AnimatorStateInfo& s) override {
    log->push_back("exit " + s.name + " " + std::to_string(s.length));
  }
};

TEST_F(AnimationTest, StateHooksReceiveTheLengthAndExitWhenTheFadeEnds) {
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("go");
  g->AddState("Idle", Hold("Idle", 1.f, "Body", {0, 0, 0}));
  g->AddState("Attack", Hold("Attack", 2.f, "Body", {1, 0, 0}, false));
  g->SetSpeedParameter("Attack", "speedMulti");
  g->AddTransition("Idle", "Attack").When("go").Fade(0);
  g->AddTransition("Attack", "Idle").AtExitTime(1.f).Fade(0.2f);
  Use(g);
  std::vector<std::string> log;
  auto hook = std::make_shared<FixedLength>();
  hook->log = &log;
  anim->AddStateHook("Attack", hook);
  engine.Step(0.1f);
  anim->SetBool("go", true);
  anim->SetBool("go", true);
  engine.Step(0.1f);
  anim->SetBool("go", false);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Attack 2.000000"}));
  EXPECT_FLOAT_EQ(anim->GetFloat("speedMulti"), 2.f);
  // The 2-second clip at speed 2 is done after 1 s; then a 0.2 s fade before it is left.
  Steps(4, 0.25f);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(log.size(), 1u);
  Steps(1, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Attack 2.000000", "exit Attack 2.000000"}));
}

TEST_F(AnimationTest, RootMotionMovesTheObjectInsteadOfPosingIt) {
  auto g = std::make_shared<AnimationGraph>();
  auto walk = std::make_shared<AnimationClip>("Walk", 1.f, true);
  walk->AddTrack("", TrackChannel::Position, {{0, {0, 0, 0}}, {1, {0, 0, 2}}});
  walk->SetProcedural([](float, float n, Pose& p) { p.SetPosition("Body", {0, n, 0}); });
  g->AddState("Walk", walk);
  Use(g);
  unit->GetTransform().SetEulerAngles({0, 90, 0});  // facing +X
  anim->SetApplyRootMotion(true);
  engine.Step(0.25f);
  Steps(6, 0.25f);  // 1.5 s: one and a half strides, across a loop
  EXPECT_NEAR(unit->GetTransform().Position().x, 3.f, 1e-4f);
  EXPECT_NEAR(unit->GetTransform().Position().z, 0.f, 1e-4f);
  EXPECT_NEAR(body->LocalPosition().y, 0.5f, 1e-5f);  // children still posed
  // Switched off: the root track poses the object in place.
  anim->SetApplyRootMotion(false);
  engine.Step(0.25f);
  EXPECT_NEAR(unit->GetTransform().LocalPosition().z, 1.5f, 1e-4f);
}

TEST_F(AnimationTest, UnknownParameterWarnsOnceAndChangesNothing) {
  LogCapture log;
  Log::SetConsole(false);
  auto g = std::make_shared<AnimationGraph>();
  g->AddBool("drag");
  g->AddState("Idle", nullptr);
  Use(g);
  anim->SetBool("dragg", true);
  anim->SetBool("dragg", true);
  Log::SetConsole(true);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_FALSE(anim->GetBool("dragg"));
  EXPECT_FALSE(anim->HasParameter(AnimationController::StringToHash("dragg")));
  EXPECT_EQ(AnimationController::StringToHash("drag"), StringToHash("drag"));
  EXPECT_NE(StringToHash("drag"), StringToHash("dead"));
}

TEST_F(AnimationTest, ControllerStopsWhenDisabledOrDestroyed) {
  auto g = std::make_shared<AnimationGraph>();
  auto bob = std::make_shared<AnimationClip>("Bob", 1.f, true);
  bob->AddTrack("Body", TrackChannel::Position, {{0, {0, 0, 0}}, {1, {0, 1, 0}}});
  g->AddState("Bob", bob);
  Use(g);
  Steps(2, 0.25f);
  EXPECT_NEAR(body->LocalPosition().y, 0.25f, 1e-5f);
  anim->SetEnabled(false);
  Steps(2, 0.25f);
  EXPECT_NEAR(body->LocalPosition().y, 0.25f, 1e-5f);
  anim->SetEnabled(true);
  engine.Step(0.25f);
  EXPECT_NEAR(body->LocalPosition().y, 0.5f, 1e-5f);
  engine.Destroy(anim);
  Steps(2, 0.25f);
  EXPECT_EQ(engine.System<AnimationSystem>().Count(), 0u);
}

}  // namespace
