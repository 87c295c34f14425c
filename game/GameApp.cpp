#include "game/GameApp.h"

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Gallery.h"
#include "game/data/ContentLoader.h"
#include "game/data/PlayerSave.h"
#include "game/ui/UnitIcons.h"
#include "game/automation/GameScriptCommands.h"
#include "game/data/ChampionData.h"
#include "game/data/EnvironmentData.h"
#include "game/scenes/BonusBrowserView.h"
#include "game/scenes/FightSpeedView.h"
#include "game/scenes/HudFeedback.h"
#include "game/scenes/BoardTestScene.h"
#include "game/scenes/BonusScene.h"
#include "game/scenes/CubeTestScene.h"
#include "game/scenes/MainScene.h"
#include "game/tools/Designer.h"
#include "game/scenes/BuildList.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"
#include "game/ui/EnvironmentIcons.h"
#include "game/ui/UIIcons.h"

namespace game {

namespace {
struct GameOptions {
  std::string contentDir;
  bool designer = false;
};
}  // namespace

void SetUpGame(engine::Engine& engine) {
  SetSceneBuilder("Main", BuildMainScene);
  SetSceneBuilder("Bonus", BuildBonusScene);
  AddMainSceneExtension(AddBonusBrowser);
  AddMainSceneExtension(AddFightSpeed);
  AddMainSceneExtension(AddHudFeedback);  // last: every button made so far
  RegisterBonusMapIcons();
  RegisterScenes(engine.Scenes());
  PlayerSave::InstallInitDefault(engine);
  RegisterBoardTemplates();
  RegisterEnvironmentTemplates();
  // Unit cards show the unit itself, rendered once on first use.
  for (ChampionData* unit : engine.Assets().All<ChampionData>())
    if (!unit->icon.empty()) UIIcons::Register(unit->icon, [unit] { return UnitIcon(*unit); });
  // A world's picture is a thumbnail of its own scenery.
  for (EnvironmentData* env : engine.Assets().All<EnvironmentData>())
    if (!env->icon.empty()) UIIcons::Register(env->icon, [env] { return EnvironmentIcons::Get(*env); });
}

void ConfigureApp(engine::app::Application& app) {
  auto options = std::make_shared<GameOptions>();
  options->contentDir = DefaultContentDir().string();
  app.Cli().add_option("--content", options->contentDir, "Content folder (default: " + options->contentDir + ")");

  app.Cli().add_flag("--designer", options->designer,
                     "Level designer tools in the scenes; edited levels are written into the content folder");

  app.onSetup = [options](engine::Engine& engine, std::string& error) {
    if (!LoadContent(options->contentDir, engine, &error)) return false;
    SetUpGame(engine);
    if (options->designer) designer::Enable(engine, options->contentDir);
    return true;
  };
  // Normal levels start straight in the main scene until the loading screen exists.
  app.defaultScene = "Main";
  app.onScript = [options](engine::app::ScriptRunner& runner, engine::Engine& engine) {
    AddGameScriptCommands(runner, engine);
    if (options->designer) designer::AddScriptCommands(runner, engine);
  };
  app.extraScenes["boards"] = [](engine::Scene& scene) { BuildBoardTestScene(scene); };
  app.extraScenes["cubes"] = [](engine::Scene& scene) { BuildCubeTestScene(scene); };
  app.extraScenes["gallery"] = [](engine::Scene& scene) { engine::BuildGalleryScene(scene); };
}

}  // namespace game
