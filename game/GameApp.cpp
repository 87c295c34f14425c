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
#include "engine/ui/SpriteFactory.h"
#include "game/data/ChampionData.h"
#include "game/data/EnvironmentData.h"
#include "game/scenes/BoardTestScene.h"
#include "game/scenes/BonusScene.h"
#include "game/scenes/CubeTestScene.h"
#include "game/ui/BonusBrowserView.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/CardsParts.h"
#include "game/scenes/SettingsParts.h"
#include "game/scenes/TutorialParts.h"
#include "game/scenes/BuildList.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"
#include "game/ui/MSafeArea.h"
#include "game/ui/UIIcons.h"

namespace game {

namespace {
struct GameOptions {
  std::string contentDir;
  std::string safeArea;  // "L,T,R,B" pixels, empty: the platform's
};
}  // namespace

void SetUpGame(engine::Engine& engine) {
  SetSceneBuilder("Main", BuildMainScene);
  SetSceneBuilder("Bonus", BuildBonusScene);
  AddMainSceneExtension(AddBonusBrowser);
  AddMainSceneExtension(AddTutorial);
  AddMainSceneExtension(AddSettingsAndFeedback);
  AddMainSceneExtension(AddCardsInventory);
  // Last, so every button made before has its click.
  AddMainSceneExtension(AddMainSceneClickSounds);
  RegisterBonusMapIcons();
  RegisterScenes(engine.Scenes());
  PlayerSave::InstallInitDefault(engine);
  RegisterBoardTemplates();
  RegisterEnvironmentTemplates();
  // Unit cards show the unit itself, rendered once on first use.
  for (ChampionData* unit : engine.Assets().All<ChampionData>())
    if (!unit->icon.empty()) UIIcons::Register(unit->icon, [unit] { return UnitIcon(*unit); });
  // A world's picture is a disc of its ground under a rim of its sky.
  for (EnvironmentData* env : engine.Assets().All<EnvironmentData>()) {
    if (env->icon.empty()) continue;
    glm::vec4 ground(env->groundColor, 1), sky(env->skyColor, 1);
    UIIcons::Register(env->icon, [ground, sky] { return engine::ui::SpriteFactory::Circle(128, ground, 14, sky); });
  }
}

void ConfigureApp(engine::app::Application& app) {
  auto options = std::make_shared<GameOptions>();
  options->contentDir = DefaultContentDir().string();
  app.Cli().add_option("--content", options->contentDir, "Content folder (default: " + options->contentDir + ")");

  app.Cli().add_option("--safe-area", options->safeArea,
                       "Simulate a notch: insets L,T,R,B in pixels from the window's edges (e.g. 0,90,0,60)");

  app.onSetup = [options](engine::Engine& engine, std::string& error) {
    glm::vec4 insets(0);
    if (!options->safeArea.empty() && !MSafeArea::ParseInsets(options->safeArea, insets, error)) return false;
    if (!LoadContent(options->contentDir, engine, &error)) return false;
    SetUpGame(engine);
    MSafeArea::SetSimulatedInsets(insets);
    return true;
  };
  // Normal levels start straight in the main scene until the loading screen exists.
  app.defaultScene = "Main";
  app.onScript = [](engine::app::ScriptRunner& runner, engine::Engine& engine) { AddGameScriptCommands(runner, engine); };
  app.extraScenes["boards"] = [](engine::Scene& scene) { BuildBoardTestScene(scene); };
  app.extraScenes["cubes"] = [](engine::Scene& scene) { BuildCubeTestScene(scene); };
  app.extraScenes["gallery"] = [](engine::Scene& scene) { engine::BuildGalleryScene(scene); };
}

}  // namespace game
