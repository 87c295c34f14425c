/*
 * Runs a whole game in one object for the ads and analytics tests. Construction sets up services,
 * start-up hooks and three scenes but loads nothing. Boot is a separate call, so a test can change
 * settings or write the remote file first, then drive time with Run. Connectivity is forced on for
 * the whole process and released by the destructor, so tests that switch it off need not restore
 * it.
 */
#pragma once
// An engine with a two-scene build list, the router registered by start-up, the local ad network
// and backend configured, and every service single instance forgotten from earlier engines.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Connectivity.h"
#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppOpenAdNetworkAdapter.h"
#include "game/ads/AppTrackingTransparency.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AttributionManager.h"
#include "game/analytics/BackendServicesManager.h"
#include "game/analytics/RemoteConfigManager.h"
#include "game/framework/ApplicationStart.h"
#include "game/framework/Overlays.h"
#include "game/framework/SceneLoading.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsBackend.h"

class SdkGame {
 public:
  explicit SdkGame(sdk::AdSettings ads = {}, sdk::BackendSettings backend = {}) {
    engine::Connectivity::SetOverride(true);
    static std::atomic<int> n{0};
    // The process id separates parallel test processes and the counter separates games within one
    // process. Leftovers under a reused id are cleared before use.
    dir = std::filesystem::temp_directory_path() / ("mb-sdkgame-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    e.System<sdk::AdNetwork>().Configure(ads);
    // A caller's own path wins. In that case the file WriteRemote writes is not the one configured
    // here.
    backend.remoteConfigFile = backend.remoteConfigFile.empty() ? dir / "remote.json" : backend.remoteConfigFile;
    e.System<sdk::AnalyticsBackend>().Configure(backend, {});
    Velmora::ApplicationStart::Install(e);
    AnalyticsBackend::Install(e, MakeBackendServicesAnalytics());
    e.Scenes().AddToBuildList("Preload", nullptr);
    e.Scenes().AddToBuildList("Main", [this](engine::Scene& s) { e.CreateObjectIn(s, "MainRoot"); });
    e.Scenes().AddToBuildList("Menu", nullptr);
  }
  ~SdkGame() {
    engine::Connectivity::SetOverride(std::nullopt);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::filesystem::remove_all(dir, ec);
  }
  void Boot() { e.Boot(0); }
  void WriteRemote(const std::string& json) { std::ofstream(dir / "remote.json") << json; }
  // Steps `seconds` in frames of `dt`, game time following the time scale.
  void Run(double seconds, float dt = 0.05f) {
    // The 1e-6 margin stops rounding in the sum from adding a frame: Run(0.05) is one frame,
    // Run(0.55) is eleven and Run(1) is twenty.
    for (double t = 0; t < seconds - 1e-6; t += dt) e.Step(engine::FrameDelta{dt, dt});
  }
  std::string SceneName() { return e.Scenes().ActiveScene() ? e.Scenes().ActiveScene()->Name() : ""; }

  engine::Engine e;
  std::filesystem::path dir;
};
