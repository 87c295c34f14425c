/*
 * Compares the single-instance helpers the game uses: two for scene components, one for loaded
 * assets and two for plain classes. The component flavours look for an instance in the scene and
 * create one if none is there, but they differ in where the new object goes, what they log and
 * what happens after it is destroyed. The fixture gives every test on it an active scene and a log
 * capture. The tests without the fixture build their own engines, to show that a remembered
 * instance belongs to one engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/Singleton.h"
#include "game/framework/SingletonAsset.h"
#include "game/framework/SingletonServiceClass.h"
#include "game/framework/designpattern/Singleton.h"
#include "game/framework/velmora/Singleton.h"

namespace Velmora {
// Inside this namespace the name Singleton means the framework's template.
class AudioHub : public Singleton<AudioHub> {};
}  // namespace Velmora
// At global scope the same spelling picks the other template, so the namespace alone decides which
// behaviour a class gets.
class Scoreboard : public Singleton<Scoreboard> {};

namespace {

using engine::LogLevel;

// The text is compared with the log as written, so the double space before the dash has to stay.
const char* kDuplicate =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

class SingletonTest : public ::testing::Test {
 protected:
  // Objects the tests create, and the scene flavour's own object, go into the active scene, so one
  // is set before the test body runs.
  void SetUp() override {
    scene = e.Scenes().CreateScene("Level");
    e.Scenes().SetActiveScene(scene);
  }
  engine::Engine e;
  engine::Scene* scene = nullptr;
  engine::LogCapture log;
};

TEST_F(SingletonTest, FrameworkFlavourCreatesOneKeptObjectWhenNoneExists) {
  Velmora::AudioHub* hub = Velmora::AudioHub::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetSceneObject().Name(), "(singleton) Velmora.AudioHub");
  EXPECT_EQ(hub->GetSceneObject().GetScene(), e.Scenes().KeepAliveScene());
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of Velmora.AudioHub is needed in the scene, so '(singleton) "
                           "Velmora.AudioHub' was created with DontDestroyOnLoad."));
  // Emptying the log first lets the last check show that a repeated lookup is silent: the info
  // line belongs to the creation.
  log.Clear();
  EXPECT_EQ(Velmora::AudioHub::Instance(), hub);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonTest, FrameworkFlavourUsesTheOneInTheSceneAndIsExistWaitsForTheFirstLookup) {
  auto* obj = e.CreateObject("Audio");
  auto* placed = obj->AddComponent<Velmora::AudioHub>();
  // IsExist does not search. The component is already in the scene, but it counts only after
  // Instance() has found and remembered it.
  EXPECT_FALSE(Velmora::AudioHub::IsExist());
  EXPECT_EQ(Velmora::AudioHub::Instance(), placed);
  EXPECT_TRUE(Velmora::AudioHub::IsExist());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Audio"));
  EXPECT_EQ(obj->GetScene(), scene) << "a found instance is not moved to the keep-alive scene";
}

TEST_F(SingletonTest, DuplicatesLogTheErrorAndReturnOne) {
  auto* a = e.CreateObject("A")->AddComponent<Velmora::AudioHub>();
  auto* b = e.CreateObject("B")->AddComponent<Velmora::AudioHub>();
  Velmora::AudioHub* got = Velmora::AudioHub::Instance();
  // Which of the two comes back is left open, so callers must not rely on the order of creation.
  EXPECT_TRUE(got == a || got == b);
  EXPECT_TRUE(log.Contains(LogLevel::Error, kDuplicate));

  // Both flavours log the same text. Without this clear, the hub's error would satisfy the check
  // meant for Scoreboard.
  log.Clear();
  e.CreateObject("C")->AddComponent<Scoreboard>();
  e.CreateObject("D")->AddComponent<Scoreboard>();
  EXPECT_NE(Scoreboard::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, kDuplicate));
}

TEST_F(SingletonTest, FrameworkFlavourRefusesAfterDestructionUntilANewOneIsCreated) {
  Velmora::AudioHub* hub = Velmora::AudioHub::Instance();
  // Losing the instance is taken as the application quitting. From here on Instance() refuses to
  // create a new object, so that nothing is built during shutdown.
  e.DestroyImmediate(&hub->GetSceneObject());
  log.Clear();
  EXPECT_EQ(Velmora::AudioHub::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Singleton] Instance 'Velmora.AudioHub' already destroyed on application quit. Won't "
                           "create again - returning null."));
  EXPECT_FALSE(Velmora::AudioHub::IsExist());

  // Adding a component by hand lifts the refusal, and the next lookup returns it.
  auto* fresh = e.CreateObject("Audio2")->AddComponent<Velmora::AudioHub>();
  EXPECT_EQ(Velmora::AudioHub::Instance(), fresh);
}

// What a single instance remembers belongs to its engine: the next engine neither refuses after
// the last one's quit nor hands out the last one's instance.
TEST(SingletonEngineTest, ANewEngineStartsWithNothingCachedAndNoQuitSeen) {
  {
    engine::Engine first;
    first.Scenes().SetActiveScene(first.Scenes().CreateScene("A"));
    ASSERT_NE(Velmora::AudioHub::Instance(), nullptr);
    ASSERT_NE(Scoreboard::Instance(), nullptr);
  }  // the hub is destroyed with its engine: a quit
  engine::Engine second;
  second.Scenes().SetActiveScene(second.Scenes().CreateScene("B"));
  // These checks come before Instance(), which would create and remember a hub and so hide
  // anything left over from the first engine.
  EXPECT_FALSE(Velmora::AudioHub::IsExist());
  EXPECT_FALSE(Scoreboard::IsExist());
  Velmora::AudioHub* hub = Velmora::AudioHub::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetSceneObject().GetScene(), second.Scenes().KeepAliveScene());
}

TEST_F(SingletonTest, SceneFlavourCreatesInTheActiveSceneAndLogsNothingWhenFound) {
  Scoreboard* s = Scoreboard::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSceneObject().Name(), "(singleton) Scoreboard");
  // Unlike the framework flavour, the new object stays in the active scene and is not put in the
  // keep-alive one.
  EXPECT_EQ(s->GetSceneObject().GetScene(), scene);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Singleton] An instance of Scoreboard is needed in the scene, so '(singleton) "
                           "Scoreboard' was created with DontDestroyOnLoad."));

  // Destroyed: the next lookup finds (or makes) another, with no warning.
  e.DestroyImmediate(&s->GetSceneObject());
  auto* placed = e.CreateObject("Board")->AddComponent<Scoreboard>();
  // Cleared after the component is placed, so the silence is judged on the lookup alone. The
  // framework flavour would log that it uses an existing instance.
  log.Clear();
  EXPECT_EQ(Scoreboard::Instance(), placed);
  EXPECT_TRUE(log.Entries().empty());
}

struct Tuning : SingletonAsset<Tuning> {};

TEST_F(SingletonTest, AssetFlavourFindsTheLoadedAssetAndForgetsARemovedOne) {
  // With no asset loaded the answer is nullptr: this flavour does not create one.
  EXPECT_EQ(Tuning::Instance(), nullptr);
  auto first = std::make_shared<Tuning>();
  e.Assets().Add(first);
  EXPECT_EQ(Tuning::Instance(), first.get());
  // The local pointer still keeps the removed asset alive, so the lookup has to follow what the
  // engine has loaded and not whether the object still exists.
  e.Assets().Remove(first.get());
  auto second = std::make_shared<Tuning>();
  e.Assets().Add(second);
  EXPECT_EQ(Tuning::Instance(), second.get());
}

struct Counter {
  int n = 0;
};

TEST(PlainSingletonTest, BuiltOnceAndSharedWithinAnEngine) {
  engine::Engine e;
  EXPECT_EQ(&SingletonServiceClass<Counter>::Instance(), &SingletonServiceClass<Counter>::Instance());
  Counter* c = DesignPattern::Singleton<Counter>::Instance();
  c->n = 7;
  EXPECT_EQ(DesignPattern::Singleton<Counter>::Instance()->n, 7);
  {
    // The inner engine is the current one until this block ends, and a Counter built for it starts
    // at 0. Once it is gone, the outer engine's Counter is found again with its 7.
    engine::Engine next;  // a new run starts from a fresh instance
    EXPECT_EQ(DesignPattern::Singleton<Counter>::Instance()->n, 0);
  }
  EXPECT_EQ(DesignPattern::Singleton<Counter>::Instance()->n, 7);
}

}  // namespace
