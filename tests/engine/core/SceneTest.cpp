#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Marker : Behaviour {
  static inline int destroyed = 0;
  static inline int started = 0;
  void OnStart() override { ++started; }
  void OnDestroy() override { ++destroyed; }
};

struct ScenesTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    Marker::destroyed = Marker::started = 0;
    auto& sm = engine.Scenes();
    sm.AddToBuildList("First", [](Scene&) { CreateObject("one")->AddComponent<Marker>(); });
    sm.AddToBuildList("Second", [](Scene&) { CreateObject("two")->AddComponent<Marker>(); });
  }
  void Step() { engine.Step(1.f / 60); }
};

}  // namespace

TEST_F(ScenesTest, SingleLoadUnloadsThenBuildsAndRaisesEvent) {
  engine.Boot(0);
  std::vector<std::string> unloaded;
  engine.Scenes().sceneUnloaded.Add([&](Scene& s) {
    unloaded.push_back(s.Name());
    // The old scene's objects are gone and the new scene's have not started yet.
    EXPECT_EQ(Marker::destroyed, 1);
  });
  Step();
  EXPECT_EQ(Marker::started, 1);
  engine.Scenes().LoadScene("Second");
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "First");  // queued until the next frame
  Step();
  EXPECT_EQ(unloaded, std::vector<std::string>{"First"});
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Second");
  EXPECT_EQ(Marker::started, 2);
  EXPECT_NE(engine.FindObject("two"), nullptr);
  EXPECT_EQ(engine.FindObject("one"), nullptr);
}

TEST_F(ScenesTest, HeldAsyncLoadStopsAtPointNineUntilAllowed) {
  engine.Boot(0);
  auto op = engine.Scenes().LoadSceneAsync("Second");
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.FindObject("two"), nullptr);
  }
  bool completed = false;
  op->completed.Add([&](AsyncOperation&) { completed = true; });
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_TRUE(completed);
  EXPECT_NE(engine.FindObject("two"), nullptr);
}

namespace {
// Writes what happens to it into a shared log: made (OnCreate), enabled, destroyed.
struct Logger : Behaviour {
  static inline std::vector<std::string> log;
  void OnCreate() override { log.push_back("create " + Name()); }
  void OnEnable() override { log.push_back("enable " + Name()); }
  void OnDestroy() override { log.push_back("destroy " + Name()); }
};
}  // namespace

// A held load is built at once but asleep: nothing of it runs until it is allowed, and its
// activation delivers the hooks as a build in that frame would (old scene first, objects in the
// order they were made, children made after a later root included).
TEST_F(ScenesTest, HeldLoadIsBuiltAsleepAndWakesInTheOrderItWasMade) {
  auto& log = Logger::log;
  log.clear();
  int builds = 0;
  std::vector<std::string> iconLog;
  bool sawOldScene = true;
  engine.Scenes().AddToBuildList("Held", [&](Scene&) {
    ++builds;
    // As in a build of the activating frame, the scene that goes is out of sight: a builder
    // that makes what is missing (an event system) makes it in its own scene.
    sawOldScene = engine.FindObject("old") != nullptr || engine.Scenes().GetSceneByName("First") != nullptr;
    auto* a = CreateObject("a");
    a->AddComponent<Logger>();
    CreateObject("b")->AddComponent<Logger>();
    CreateObject("a.child", &a->GetTransform())->AddComponent<Logger>();
    // A builder may bring an object to life on purpose (an icon drawn and removed again).
    auto* icon = CreateObject("icon");
    icon->AddComponent<Logger>();
    engine.DeliverHooksNow(*icon);
    iconLog = log;
    engine.DestroyImmediate(icon);
    log.clear();
  });
  engine.Boot(0);
  CreateObject("old")->AddComponent<Logger>();
  log.clear();
  auto op = engine.Scenes().LoadSceneAsync("Held");
  op->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(sawOldScene);
  EXPECT_EQ(iconLog, (std::vector<std::string>{"create icon", "enable icon"}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.FindObject("a", true), nullptr);
  EXPECT_EQ(engine.Scenes().GetSceneByName("Held"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "First");
  EXPECT_NE(engine.FindObject("old"), nullptr);

  std::vector<std::string> loaded;
  engine.Scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
  op->allowSceneActivation = true;
  Step();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"destroy old", "create a", "enable a", "create b", "enable b",
                                           "create a.child", "enable a.child"}));
  EXPECT_EQ(loaded, std::vector<std::string>{"Held"});
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Held");
  EXPECT_TRUE(engine.Scenes().ActiveScene()->IsLoaded());
  EXPECT_NE(engine.FindObject("a.child"), nullptr);
  EXPECT_EQ(Marker::destroyed, 1);  // "one" of the first scene
}

// A held additive load leaves the loaded scenes as they are, while it sleeps and after.
TEST_F(ScenesTest, HeldAdditiveLoadKeepsTheScenesAndTheActiveOne) {
  engine.Boot(0);
  auto op = engine.Scenes().LoadSceneAsync("Second", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  Step();
  ASSERT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
  EXPECT_NE(engine.FindObject("one"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "First");
  EXPECT_NE(engine.FindObject("one"), nullptr);
  EXPECT_NE(engine.FindObject("two"), nullptr);
  EXPECT_EQ(Marker::started, 2);
}

// An engine that ends while a load is held frees the sleeping scene without waking it.
TEST_F(ScenesTest, SleepingSceneGoesWithItsEngineUnwoken) {
  auto& log = Logger::log;
  log.clear();
  {
    Engine e;
    e.Scenes().AddToBuildList("Start", [](Scene&) {});
    e.Scenes().AddToBuildList("Held", [](Scene&) { CreateObject("a")->AddComponent<Logger>(); });
    e.Boot(0);
    e.Scenes().LoadSceneAsync("Held")->allowSceneActivation = false;
    e.Step(1.f / 60);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ScenesTest, AdditiveLoadKeepsActiveSceneAndKeepAliveSurvives) {
  engine.Boot(0);
  auto* keeper = engine.CreateObject("keeper");
  engine.DontDestroyOnLoad(keeper);
  engine.Scenes().LoadScene(1, LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "First");
  engine.Scenes().LoadScene(1);
  Step();
  EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
  EXPECT_NE(engine.FindObject("keeper"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneIsReportedNotLoaded) {
  LogCapture log;
  engine.Scenes().LoadScene("Nowhere");
  EXPECT_EQ(engine.Scenes().LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' is not in the build list"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
}

TEST_F(ScenesTest, StartupHooksSurroundTheFirstScene) {
  std::vector<std::string> order;
  engine.beforeFirstSceneLoad.Add([&] { order.push_back(engine.FindObject("one") ? "before:loaded" : "before"); });
  engine.afterFirstSceneLoad.Add([&] { order.push_back(engine.FindObject("one") ? "after:loaded" : "after"); });
  engine.Boot(0);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after:loaded"}));
  EXPECT_EQ(Marker::started, 0);
}

TEST(Shutdown, DestroysEveryObjectThenSavesTheStore) {
  auto dir = std::filesystem::temp_directory_path() / ("mb-shutdown-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  int destroyedBeforeSave = -1;
  {
    Engine engine;
    ASSERT_TRUE(engine.Store().Open(dir / "prefs.db"));
    Marker::destroyed = 0;
    engine.CreateObject("a")->AddComponent<Marker>();
    auto* kept = engine.CreateObject("kept");
    kept->AddComponent<Marker>();
    engine.DontDestroyOnLoad(kept);
    engine.Store().SetInt("quit", 1);
    engine.Shutdown();
    destroyedBeforeSave = Marker::destroyed;
    EXPECT_FALSE(engine.Store().HasUnsavedChanges());
  }
  EXPECT_EQ(destroyedBeforeSave, 2);
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir / "prefs.db"));
  EXPECT_EQ(again.GetInt("quit"), 1);
  std::filesystem::remove_all(dir);
}

// A scene's list of objects stays whole whichever objects leave it and in whatever order: freed
// parents take their children, a moved root takes its subtree to the other scene.
TEST_F(ScenesTest, ObjectsLeaveTheirSceneInAnyOrder) {
  engine.Boot(0);
  Scene* scene = engine.Scenes().ActiveScene();
  std::vector<SceneObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(engine.CreateObject("o" + std::to_string(i)));
  made[3]->GetTransform().SetParent(&made[1]->GetTransform(), false);
  made[6]->GetTransform().SetParent(&made[2]->GetTransform(), false);
  const size_t before = scene->ObjectCount();
  engine.DestroyImmediate(made[5]);
  engine.DestroyImmediate(made[1]);  // and its child o3
  engine.DontDestroyOnLoad(made[2]);  // and its child o6
  EXPECT_EQ(scene->ObjectCount(), before - 5);
  for (int i : {0, 4, 7}) EXPECT_NE(engine.FindObject("o" + std::to_string(i)), nullptr) << i;
  for (int i : {1, 3, 5}) EXPECT_EQ(engine.FindObject("o" + std::to_string(i)), nullptr) << i;
  engine.DestroyImmediate(made[0]);
  engine.DestroyImmediate(made[7]);
  EXPECT_EQ(scene->ObjectCount(), before - 7);
  engine.Scenes().LoadScene(1);
  Step();
  EXPECT_NE(engine.FindObject("o2"), nullptr);
  EXPECT_NE(engine.FindObject("o6"), nullptr);
  EXPECT_EQ(engine.FindObject("o4"), nullptr);
}
