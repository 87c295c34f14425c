/*
 * Keeps one table of scene builders per engine and fills the build list with entries that consult
 * it by name. The table is read when a scene loads, so SetSceneBuilder may be called before or
 * after RegisterScenes.
 */
#include "game/scenes/BuildList.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/framework/EngineOwned.h"

namespace game {

namespace {
std::map<std::string, engine::SceneManager::Builder>& Builders() {
  return PerEngine<struct SceneBuilders, std::map<std::string, engine::SceneManager::Builder>>();
}
}  // namespace

void SetSceneBuilder(const std::string& name, engine::SceneManager::Builder builder) {
  Builders()[name] = std::move(builder);
}

// A list that is not empty is only logged, and the scenes are still appended: with two entries
// already there, Main would land at 3 instead of 1.
void RegisterScenes(engine::SceneManager& scenes) {
  // The game navigates by these indices, so they must start the list.
  if (scenes.BuildListSize() != 0)
    engine::Log::Error("RegisterScenes: the build list already holds scenes; the game's scene indices will be off");
  for (const char* name : kSceneNames) {
    std::string sceneName = name;
    scenes.AddToBuildList(sceneName, [sceneName](engine::Scene& scene) {
      auto it = Builders().find(sceneName);
      // An empty builder counts as none and gets the placeholder too.
      if (it != Builders().end() && it->second) {
        it->second(scene);
        return;
      }
      engine::Engine::Current().CreateObjectIn(scene, sceneName + " (placeholder)");
    });
  }
}

}  // namespace game
