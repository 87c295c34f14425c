// Every scene of the build list and every tool scene, built on the shipped content and played for
// a second: a wiring fault (a required reference left unset, a missing template) shows as an error
// or warning line, so a quiet log means every builder set what its components need.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/GameApp.h"
#include "game/data/ContentLoader.h"
#include "game/scenes/BoardTestScene.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/CubeTestScene.h"
#include "game/tools/Designer.h"

namespace {

namespace fs = std::filesystem;

std::string Faults(const engine::LogCapture& log) {
  std::string out;
  for (const auto& entry : log.Entries())
    if (entry.level != engine::LogLevel::Info) out += entry.text + "\n";
  return out;
}

struct Case {
  const char* name;
  std::function<void(engine::Engine&, const fs::path& dir)> load;
};

TEST(EveryScene, BuildsAndPlaysWithoutAnErrorOrWarning) {
  std::vector<Case> cases;
  // As the game runs: the loading screen first (the first-launch defaults come after it), then
  // the scene.
  auto boot = [](engine::Engine& e, int scene) {
    e.Boot(game::kPreloadScene);
    e.Step(1.f / 60);
    if (scene != game::kPreloadScene) e.Scenes().LoadSceneNow(scene);
  };
  for (int i = 0; i < static_cast<int>(std::size(game::kSceneNames)); ++i)
    cases.push_back({game::kSceneNames[i], [i, boot](engine::Engine& e, const fs::path&) { boot(e, i); }});
  cases.push_back({"boards", [](engine::Engine& e, const fs::path&) {
                     BuildBoardTestScene(*e.Scenes().CreateScene("Boards"));
                   }});
  cases.push_back({"cubes", [](engine::Engine& e, const fs::path&) {
                     BuildCubeTestScene(*e.Scenes().CreateScene("Cubes"));
                   }});
  cases.push_back({"designer", [boot](engine::Engine& e, const fs::path& dir) {
                     designer::Enable(e, dir);
                     boot(e, game::kMainScene);
                   }});
  const fs::path dir = fs::temp_directory_path() / ("every-scene-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(MB_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    engine::Engine e;
    std::string error;
    ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
    game::SetUpGame(e);
    engine::LogCapture log;
    c.load(e, dir / "content");
    for (int frame = 0; frame < 60; ++frame) e.Step(1.f / 60);
    EXPECT_EQ(Faults(log), "") << "scene " << c.name;
    // Panels built hidden (result screens, popups) read their references when they first show:
    // show everything once.
    log.Clear();
    for (engine::Transform* t : e.FindAll<engine::Transform>(true)) t->GetSceneObject().SetActive(true);
    for (int frame = 0; frame < 10; ++frame) e.Step(1.f / 60);
    EXPECT_EQ(Faults(log), "") << "scene " << c.name << ", everything shown";
  }
  fs::remove_all(dir);
}

}  // namespace
