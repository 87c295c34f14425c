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
