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
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"t:start", "t:update", "t:late"}));
  trace.clear();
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
    int seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = speed; }
  };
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
  Engine::BuildScope scope(engine);
  auto* o = engine.CreateObject("icon");
  o->AddComponent<Tracer>();
  EXPECT_TRUE(trace.empty());
  engine.DeliverHooksNow(*o);
  EXPECT_EQ(trace, (std::vector<std::string>{"t:create", "t:enable"}));
}
