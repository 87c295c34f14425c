/*
 * Runs small recording behaviours through a real engine and compares the exact order of their
 * lifecycle hooks with an expected list. Each hook the tracer overrides appends its tag and name
 * to the fixture's trace through a global pointer, and Step advances one frame, so a test acts,
 * steps and compares. The first tests cover activation, destruction, templates, searches and build
 * scopes. The later ones mix behaviours that override different hooks, and create or destroy
 * objects in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

struct Tracer : Behaviour {
  std::string tag = "t";
  void Note(const char* hook) {
    if (gTrace) gTrace->push_back(tag + ":" + hook);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

struct LifecycleTest : ::testing::Test {
  // Members die in reverse order, so the trace goes before the engine. TearDown clears the global
  // pointer first; otherwise a hook run by the engine's destruction would write to a dead vector.
  Engine engine;
  std::vector<std::string> trace;
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  void Step() { engine.Step(1.f / 60); }
};

}  // namespace

TEST_F(LifecycleTest, CreatedInsideAFrameStartsNextFrame) {
  auto* o = engine.CreateObject("a");
  auto* t = o->AddComponent<Tracer>();
  EXPECT_EQ(trace, (std::vector<std::string>{"t:create", "t:enable"}));
  trace.clear();
  // Start waits for this frame although create and enable already ran inside AddComponent; start,
  // update and late update then share one frame.
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"t:start", "t:update", "t:late"}));
  trace.clear();
  // Each toggle calls its hook at once, without a Step. Deactivating the object reaches the
  // enabled component as one more disable.
  t->SetEnabled(false);
  t->SetEnabled(true);
  o->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"t:disable", "t:enable", "t:disable"}));
  trace.clear();
  Step();
  EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, InactiveObjectCreatesAtFirstActivation) {
  auto* o = engine.CreateObject("a");
  o->SetActive(false);
  auto* t = o->AddComponent<Tracer>();
  // Leaves no trace on a component not yet created, but the flag is kept and holds back the enable
  // at activation.
  t->SetEnabled(false);
  EXPECT_TRUE(trace.empty());
  o->SetActive(true);  // created, but the component itself is disabled
  EXPECT_EQ(trace, (std::vector<std::string>{"t:create"}));
  t->SetEnabled(true);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"t:create", "t:enable", "t:start", "t:update", "t:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  struct Killer : Behaviour {
    SceneObject* victim = nullptr;
    Ref<SceneObject>* seenDuringFrame = nullptr;
    bool aliveAfterDestroy = false;
    void OnUpdate() override {
      if (!victim) return;
      Ref<SceneObject> r(victim);
      Engine::Current().Destroy(victim);
      aliveAfterDestroy = bool(r);  // still there until the end of the frame
      victim = nullptr;
    }
  };
  auto* victim = engine.CreateObject("victim");
  victim->AddComponent<Tracer>()->tag = "v";
  auto* child = engine.CreateObject("child", &victim->GetTransform());
  child->AddComponent<Tracer>()->tag = "c";
  Ref<SceneObject> ref(victim);
  Ref<Tracer> childRef(child->GetComponent<Tracer>());
  // The killer is made last, so both tracers have updated by the time it asks for the destruction;
  // their late updates still run before the four closing entries.
  auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Step();
  EXPECT_TRUE(killer->aliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(childRef);
  // Both got their updates of the frame, then disable before destroy, parents first.
  std::vector<std::string> tail(trace.end() - 4, trace.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"v:disable", "c:disable", "v:destroy", "c:destroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
  struct Eater : Behaviour {
    Ref<SceneObject> target;
    void OnUpdate() override {
      if (target) Engine::Current().DestroyImmediate(target.Get());
    }
  };
  auto* first = engine.CreateObject("first")->AddComponent<Eater>();
  auto* second = engine.CreateObject("second");
  second->AddComponent<Tracer>()->tag = "s";
  first->target = second;
  Step();  // start phase runs both; update of first destroys second before its update
  EXPECT_FALSE(first->target);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "s:update"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "s:destroy"), 1);
  Step();
}

TEST_F(LifecycleTest, TemplateHooksRunAfterTheBuilderSetFields) {
  struct Configured : Behaviour {
    int speed = 0;
    // -1 marks a hook that never ran; 0 would mean it ran inside AddComponent, before the builder
    // assigned speed.
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = speed; }
  };
  // Hooks are held back while the builder runs, so OnCreate reads the 7 and the 3 assigned after
  // AddComponent, for the root and for the child alike.
  ObjectTemplate tmpl{"unit", [](SceneObject& root) {
                        root.AddComponent<Configured>()->speed = 7;
                        auto* arm = Engine::Current().CreateObject("arm", &root.GetTransform());
                        arm->AddComponent<Configured>()->speed = 3;
                      }};
  auto* o = engine.Instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(o->Name(), "unit");
  EXPECT_EQ(o->GetComponent<Configured>()->seenAtCreate, 7);
  EXPECT_EQ(o->GetTransform().Find("arm")->GetSceneObject().GetComponent<Configured>()->seenAtCreate, 3);
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, SearchesHonourActiveState) {
  auto* a = engine.CreateObject("a");
  a->AddComponent<Tracer>()->tag = "a";
  auto* b = engine.CreateObject("b");
  b->AddComponent<Tracer>()->tag = "b";
  b->SetActive(false);
  EXPECT_EQ(engine.FindAll<Tracer>().size(), 1u);
  EXPECT_EQ(engine.FindAll<Tracer>(true).size(), 2u);
  EXPECT_EQ(engine.FindFirst<Tracer>()->tag, "a");
  a->SetActive(false);
  EXPECT_EQ(engine.FindFirst<Tracer>(), nullptr);
  EXPECT_EQ(engine.FindObject("b", true), b);
}

TEST_F(LifecycleTest, HooksCanBeDeliveredNowInsideABuildScope) {
  // While the scope lives, AddComponent delivers no hooks. DeliverHooksNow makes an exception for
  // the object passed to it, without waiting for the scope to end.
  Engine::BuildScope scope(engine);
  auto* o = engine.CreateObject("icon");
  o->AddComponent<Tracer>();
  EXPECT_TRUE(trace.empty());
  engine.DeliverHooksNow(*o);
  EXPECT_EQ(trace, (std::vector<std::string>{"t:create", "t:enable"}));
}

// Each per-frame hook walks only the behaviours that override it; these pin the order and the
// lifecycle that walk must keep.
namespace {

struct Plain : Behaviour {};  // no per-frame hook: leaves every walk after its first frame

struct OnlyFixed : Behaviour {
  void OnFixedUpdate() override {
    if (gTrace) gTrace->push_back("f:fixed");
  }
};

struct Mid : Behaviour {
  void OnUpdate() override {
    if (gTrace) gTrace->push_back("m:mid");
  }
};

// Overrides a hook its base already overrides, so the walk has to call the most derived version
// once; m:mid comes from the explicit base call.
struct Leaf : Mid {
  void OnUpdate() override {
    Mid::OnUpdate();
    if (gTrace) gTrace->push_back("m:leaf");
  }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInCreationOrderAroundBehavioursWithoutThem) {
  auto* a = engine.CreateObject("a")->AddComponent<Tracer>();
  a->tag = "a";
  engine.CreateObject("p")->AddComponent<Plain>();
  engine.CreateObject("m")->AddComponent<Leaf>();
  engine.CreateObject("f")->AddComponent<OnlyFixed>();
  auto step = [&] {  // one fixed step a frame
    trace.clear();
    engine.Step(engine.GetTime().fixedDeltaTime);
    return trace;
  };
  using V = std::vector<std::string>;
  // The first frame has no f:fixed: fixed updates come ahead of the start phase, so a new
  // behaviour misses them once.
  EXPECT_EQ(step(), (V{"a:start", "a:update", "m:mid", "m:leaf", "a:late"}));
  EXPECT_EQ(step(), (V{"f:fixed", "a:update", "m:mid", "m:leaf", "a:late"}));
  a->SetEnabled(false);
  EXPECT_EQ(step(), (V{"f:fixed", "m:mid", "m:leaf"}));
  a->SetEnabled(true);
  trace.clear();
  // Enabling again puts the behaviour back in its old place ahead of m, and start is not repeated.
  EXPECT_EQ(step(), (V{"f:fixed", "a:update", "m:mid", "m:leaf", "a:late"}));
  // Created now, it lands after the others in every walk.
  engine.CreateObject("b")->AddComponent<Tracer>()->tag = "b";
  EXPECT_EQ(step(), (V{"f:fixed", "b:start", "a:update", "m:mid", "m:leaf", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, WalksSurviveDestroyAndCreateInsideThem) {
  struct Hub : Behaviour {
    Ref<SceneObject> victim, plain;
    bool spawn = false;
    void OnUpdate() override {
      if (victim) Engine::Current().DestroyImmediate(victim.Get());
      if (plain) Engine::Current().DestroyImmediate(plain.Get());
      if (spawn) Engine::Current().CreateObject("n")->AddComponent<Tracer>()->tag = "n";
      spawn = false;
    }
  };
  struct SelfEater : Behaviour {
    bool eat = false;
    void OnUpdate() override {
      // Frees the object whose method is running, so nothing may touch a member after this call.
      if (eat) Engine::Current().DestroyImmediate(&GetSceneObject());
    }
  };
  auto* plain = engine.CreateObject("p");
  plain->AddComponent<Plain>();
  auto* hub = engine.CreateObject("hub")->AddComponent<Hub>();
  auto* eater = engine.CreateObject("e")->AddComponent<SelfEater>();
  // Made after the hub, so the victim's own update is still ahead when the hub destroys it.
  auto* victim = engine.CreateObject("v");
  victim->AddComponent<Tracer>()->tag = "v";
  engine.CreateObject("w")->AddComponent<Tracer>()->tag = "w";
  Step();
  Step();  // the plain behaviour has left the walks and the lists were compacted
  trace.clear();
  hub->victim = victim;
  hub->plain = plain;
  hub->spawn = true;
  eater->eat = true;
  Step();
  using V = std::vector<std::string>;
  // The spawned tracer is tagged after its create and enable hooks ran.
  EXPECT_EQ(trace, (V{"v:disable", "v:destroy", "t:create", "t:enable", "w:update", "w:late"}));
  trace.clear();
  Step();
  EXPECT_EQ(trace, (V{"n:start", "w:update", "n:update", "w:late", "n:late"}));
  // Five were made, one spawned and three destroyed: 5 + 1 - 3.
  EXPECT_EQ(engine.BehaviourCount(), 3u);  // hub, w and n
}
