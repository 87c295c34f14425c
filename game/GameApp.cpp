#include "game/GameApp.h"

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Gallery.h"
#include "game/data/ContentLoader.h"
#include "game/data/PlayerSave.h"
#include "game/automation/GameScriptCommands.h"
#include "game/scenes/BoardTestScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/BuildList.h"
#include "game/templates/BoardTemplate.h"

namespace game {

namespace {
struct GameOptions {
  std::string contentDir;
};
}  // namespace

void ConfigureApp(engine::app::Application& app) {
  auto options = std::make_shared<GameOptions>();
  options->contentDir = DefaultContentDir().string();
  app.Cli().add_option("--content", options->contentDir, "Content folder (default: " + options->contentDir + ")");

  app.onSetup = [options](engine::Engine& engine, std::string& error) {
    if (!LoadContent(options->contentDir, engine, &error)) return false;
    SetSceneBuilder("Main", BuildMainScene);
    RegisterScenes(engine.Scenes());
    PlayerSave::InstallInitDefault(engine);
    RegisterBoardTemplates();
    return true;
  };
  // Normal levels start straight in the main scene until the loading screen exists.
  app.defaultScene = "Main";
  app.onScript = [](engine::app::ScriptRunner& runner, engine::Engine& engine) { AddGameScriptCommands(runner, engine); };
  app.extraScenes["boards"] = [](engine::Scene& scene) { BuildBoardTestScene(scene); };
  app.extraScenes["gallery"] = [](engine::Scene& scene) { engine::BuildGalleryScene(scene); };
}

}  // namespace game
