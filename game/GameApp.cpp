#include "game/GameApp.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ScriptRunner.h"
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
#include "game/ui/UISettings.h"
#include "game/ui/EnvironmentIcons.h"
#include "game/ui/UIIcons.h"
#include "game/automation/SdkScriptCommands.h"
#include "game/ads/Advertisements.h"
#include "game/ui/BonusAds.h"
#include "game/analytics/AnalyticsBackend.h"
#include "game/analytics/AnalyticsManager.h"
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

// FNV-1a over every file of the content folder (relative path and bytes, in path order): a
// recording made with other content is told apart from one made with this.
std::string ContentChecksum(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ uint8_t(p[i])) * 1099511628211ull;
  };
  for (const fs::path& f : files) {
    const std::string rel = fs::relative(f, dir, ec).generic_string();
    mix(rel.data(), rel.size() + 1);
    std::ifstream in(f, std::ios::binary);
    char buf[8192];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) mix(buf, size_t(in.gcount()));
  }
  return fmt::format("{:016x}", h);
}

// Pins today's day of the year in a replay, so the days-played count is the recorded one.
void Today(engine::app::ScriptRunner&, const engine::app::ScriptArgs& a) {
  engine::app::NeedArgs(a, 1, "today DAY");
  const int day = engine::app::ScriptRunner::ParseInt(a[0], "DAY");
  if (day < 0 || day > 365) throw engine::app::ScriptError("DAY must be 0 to 365, got '" + a[0] + "'");
  AnalyticsManager::TodayOverride() = day;
}

const engine::app::ScriptCommand kSetupCommands[] = {
    {"today", "today DAY", "pin today's day of the year (0-365; before boot in a recording)", Today,
     engine::app::ScriptCommand::Kind::Setup},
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
  // The stored sound and vibration switches hold in every scene from its first frame.
  engine.Scenes().sceneLoaded.Add([](engine::Scene&, engine::LoadSceneMode) { UISettings::ApplyStoredSettings(); });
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
    // The designer's window sized as a listed phone shows that phone's safe area.
    MSafeArea::SimulateDevices() = options->designer;
    if (options->designer) designer::Enable(engine, options->contentDir);
    // Jumping past the loading screen still starts the outside services.
    const std::string& start = app.Options().scene;
    if (!start.empty() && start != kSceneNames[kPreloadScene]) {
      // A game scene reads and writes the save as it is built: a first launch gets its defaults
      // before that, or the bonus browser's first write would read as a save without its flag.
      engine.beforeFirstSceneLoad.Add([] { PlayerSave::InitDefault(); });
      engine::Engine* e = &engine;
      engine.afterFirstSceneLoad.Add(engine::Callable<void()>([e] {
        engine::SceneObject* host = e->CreateObject("SdkAutoInitializer");
        host->AddComponent<Velmora::SdkAutoInitializer>();
        e->DontDestroyOnLoad(host);
      }));
    }
    return true;
  };
  app.version = MERGE_BATTLE_VERSION;
  app.contentChecksum = [options] { return ContentChecksum(options->contentDir); };
  app.recordedOptions.insert(app.recordedOptions.end(), {"--ads", "--safe-area"});
  app.recordedFields.insert(app.recordedFields.end(), {"level", "bonusLevel", "gold", "totalGold", "playerBoard",
                                                       "enemyBoard", "fight", "result", "shown", "bonus"});
  app.recordSetup = [](engine::Engine&) {
    return std::vector<std::string>{fmt::format("today {}", AnalyticsManager::TodayDayOfYear())};
  };
  app.onScript = [options](engine::app::ScriptRunner& runner, engine::Engine& engine) {
    runner.AddCommands(kSetupCommands);
    AddGameScriptCommands(runner, engine);
    AddSdkScriptCommands(runner, engine);
    if (options->designer) designer::AddScriptCommands(runner, engine);
  };
  app.extraScenes["boards"] = [](engine::Scene& scene) { BuildBoardTestScene(scene); };
  app.extraScenes["cubes"] = [](engine::Scene& scene) { BuildCubeTestScene(scene); };
  app.extraScenes["gallery"] = [](engine::Scene& scene) { engine::BuildGalleryScene(scene); };
}

}  // namespace game
