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
#include "game/scenes/IntroScene.h"
#include "game/scenes/CubeTestScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/CardsParts.h"
#include "game/scenes/SettingsParts.h"
#include "game/scenes/TutorialParts.h"
#include "game/scenes/BuildList.h"
#include "game/templates/BoardTemplate.h"
#include "game/templates/EnvironmentTemplate.h"
#include "game/ui/MSafeArea.h"
#include "game/tools/Designer.h"
#include "game/ui/EnvironmentIcons.h"
#include "game/ui/UIIcons.h"
#include "game/automation/SdkScriptCommands.h"
#include "game/ads/Advertisements.h"
#include "game/ui/BonusAds.h"
#include "game/analytics/AnalyticsBackend.h"
#include "game/analytics/BackendServicesManager.h"
#include "game/framework/ApplicationStart.h"
#include "game/startup/SdkAutoInitializer.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PreloadScene.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsBackend.h"
#include "sdk/SdkSettings.h"

namespace game {

namespace {
struct GameOptions {
  std::string contentDir;
  std::string safeArea;  // "L,T,R,B" pixels, empty: the platform's
  std::string ads;           // fill | nofill | off; empty keeps the settings file's mode
  std::string remoteConfig;  // the remote configuration file; empty: content's
  std::string sdkSettings;   // the ad network and backend settings; empty: content's
  bool designer = false;
};

// The stand-ins of the ad network and backend, from content's settings file and the command line.
bool ConfigureSdk(engine::Engine& engine, const GameOptions& options, bool fresh, std::string& error) {
  namespace fs = std::filesystem;
  sdk::Settings settings;
  const fs::path file = options.sdkSettings.empty() ? fs::path(options.contentDir) / "sdk_settings.json"
                                                     : fs::path(options.sdkSettings);
  if (!sdk::LoadSettings(file, settings, &error)) return false;
  if (!options.ads.empty() && !sdk::ParseAdMode(options.ads, settings.ads.mode)) {
    error = "--ads: expected fill, nofill or off, got '" + options.ads + "'";
    return false;
  }
  // A missing or broken remote file is not fatal: the fetch fails and the defaults hold.
  settings.backend.remoteConfigFile = options.remoteConfig.empty() ? fs::path(options.contentDir) / "remote_config.json"
                                                                   : fs::path(options.remoteConfig);
  engine.System<sdk::AdNetwork>().Configure(settings.ads);
  const fs::path events = engine.Store().File().parent_path() / "analytics.db";
  if (fresh) {
    // An empty save starts an empty event history too.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(events.string() + suffix, ec);
  }
  engine.System<sdk::AnalyticsBackend>().Configure(settings.backend, events);
  return true;
}
}  // namespace

void SetUpGame(engine::Engine& engine) {
  Velmora::ApplicationStart::Install(engine);
  AnalyticsBackend::Install(engine, MakeBackendServicesAnalytics());
  // The bonus browser's videos and interstitials go through the ad façade.
  BonusAds::Install(
      [](const std::string& placement, BonusAds::Done done) {
        if (auto* ads = Advertisements::Instance())
          ads->ShowRewardedVideo(std::move(done), placement);
        else if (done)
          done(false);  // no ad service: no reward, but the caller hears back
      },
      [](const std::string& placement, BonusAds::Closed closed) {
        if (auto* ads = Advertisements::Instance())
          ads->ShowInterstitial(std::move(closed), placement, false);
        else if (closed)
          closed();
      });
  SetSceneBuilder("Preload", BuildPreloadScene);
  SetSceneBuilder("Main", BuildMainScene);
  SetSceneBuilder("Menu", BuildMenuScene);
  SetSceneBuilder("Bonus", BuildBonusScene);
  SetSceneBuilder("Intro", BuildIntroScene);
  AddMainSceneExtension(AddBonusBrowser);
  AddMainSceneExtension(AddSettingsAndFeedback);
  AddMainSceneExtension(AddCardsInventory);
  AddMainSceneExtension(AddFightSpeed);  // a corner button after settings and cards
  // Above the HUD's buttons and panels: its dark panel leaves only the focused button.
  AddMainSceneExtension(AddTutorial);
  // Last, so every button made before has its click, punch and haptic.
  AddMainSceneExtension(AddMainSceneClickSounds);
  AddMainSceneExtension(AddHudFeedback);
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
  app.Cli()
      .add_option("--ads", options->ads, "Ad network answers: fill, nofill or off (default: fill)")
      ->check(CLI::IsMember({"fill", "nofill", "off"}));
  app.Cli().add_option("--remote-config", options->remoteConfig, "Remote configuration file (default: content's)");
  app.Cli().add_option("--sdk-settings", options->sdkSettings, "Ad network and backend settings file (default: content's)");

  app.Cli().add_flag("--designer", options->designer,
                     "Level designer tools in the scenes; edited levels are written into the content folder");

  app.Cli().add_option("--safe-area", options->safeArea,
                       "Simulate a notch: insets L,T,R,B in pixels from the window's edges (e.g. 0,90,0,60)");

  app.onSetup = [options, &app](engine::Engine& engine, std::string& error) {
    glm::vec4 insets(0);
    if (!options->safeArea.empty() && !MSafeArea::ParseInsets(options->safeArea, insets, error)) return false;
    if (!LoadContent(options->contentDir, engine, &error)) return false;
    if (!ConfigureSdk(engine, *options, app.Options().fresh, error)) return false;
    SetUpGame(engine);
    MSafeArea::SetSimulatedInsets(insets);
    if (options->designer) designer::Enable(engine, options->contentDir);
    // Jumping past the loading screen still starts the outside services.
    const std::string& start = app.Options().scene;
    if (!start.empty() && start != kSceneNames[kPreloadScene]) {
      engine::Engine* e = &engine;
      engine.afterFirstSceneLoad.Add(engine::Callable<void()>([e] {
        engine::SceneObject* host = e->CreateObject("SdkAutoInitializer");
        host->AddComponent<Velmora::SdkAutoInitializer>();
        e->DontDestroyOnLoad(host);
      }));
    }
    return true;
  };
  app.onScript = [options](engine::app::ScriptRunner& runner, engine::Engine& engine) {
    AddGameScriptCommands(runner, engine);
    AddSdkScriptCommands(runner, engine);
    if (options->designer) designer::AddScriptCommands(runner, engine);
  };
  app.extraScenes["boards"] = [](engine::Scene& scene) { BuildBoardTestScene(scene); };
  app.extraScenes["cubes"] = [](engine::Scene& scene) { BuildCubeTestScene(scene); };
  app.extraScenes["gallery"] = [](engine::Scene& scene) { engine::BuildGalleryScene(scene); };
}

}  // namespace game
