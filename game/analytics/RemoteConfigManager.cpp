/*
 * Registers defaults with the backend, copies two configuration values into the current engine's
 * published struct, and repeats that copy after a successful fetch. Defaults come first:
 * SetupDefaultConfigs hands them over and publishes at once, so the game has numbers before a
 * fetch. FetchData then starts an asynchronous request that ends in FetchComplete, which
 * activates, republishes and only then tells the caller.
 */
#include "game/analytics/RemoteConfigManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsEventNames.h"
#include "game/framework/EngineOwned.h"

namespace {
sdk::AnalyticsBackend& Backend() { return engine::Engine::Current().System<sdk::AnalyticsBackend>(); }
}  // namespace

void RemoteConfigManager::SetupDefaultConfigs() {
  SetupDefaultConfigs(std::map<std::string, nlohmann::json>{
      {Keys::ConfigAdCappingTime, 0},
      {Keys::ConfigIntersStartLevel, 0},
      {Keys::ConfigAoaIdTier1And, kAppOpenUnitId},
      {Keys::ConfigAoaIdTier2And, kAppOpenUnitId},
      {Keys::ConfigAoaIdTier3And, kAppOpenUnitId},
      {Keys::ConfigPopupRateUsLevel, "5,10,20,30,50,75,100,150,200,250,300,350,400"},
      {Keys::ConfigPositionShowInter, 0},
  });
}

void RemoteConfigManager::SetupDefaultConfigs(const std::optional<std::map<std::string, nlohmann::json>>& defaults) {
  // No map means that nothing is registered or published; an empty map still goes through both
  // steps.
  if (!defaults) return;
  try {
    Backend().SetDefaults(*defaults);
    SetupRemoteConfigs();
  } catch (const std::exception&) {
    // A bad default must not stop the start-up; the statics keep what they had.
  }
}

RemoteConfigManager::Values& RemoteConfigManager::Published() { return PerEngine<Values, Values>(); }

void RemoteConfigManager::SetupRemoteConfigs() {
  // These are snapshots: a later change in the backend shows up here only when this method runs
  // again.
  Published().interstitialCappingTime = static_cast<int32_t>(GetValues(Keys::ConfigAdCappingTime).LongValue());
  Published().interstitialStartLevel = static_cast<int32_t>(GetValues(Keys::ConfigIntersStartLevel).LongValue());
}

sdk::ConfigValue RemoteConfigManager::GetValues(const std::string& key) { return Backend().GetValue(key); }

void RemoteConfigManager::FetchData(std::function<void()> fetchSuccessCallback) {
  // One slot serves the whole manager, so if two fetches overlap, both completions run the
  // callback given last.
  mFetchSuccessCallback = std::move(fetchSuccessCallback);
  try {
    // A weak reference does not keep the flag alive: once the manager is gone, lock() fails and
    // `this` is not touched.
    std::weak_ptr<bool> token = alive;
    Backend().FetchAsync(0, [this, token](const sdk::FetchTask& task) {
      if (auto a = token.lock(); a && *a) FetchComplete(task);
    });
  } catch (const std::exception&) {
  }
}

void RemoteConfigManager::FetchComplete(const sdk::FetchTask& task) {
  if (task.cancelled)
    engine::Log::Info("Fetch canceled.");
  else if (task.faulted)
    engine::Log::Info("Fetch encountered an error.");
  else if (task.completed)
    engine::Log::Info("Fetch completed successfully!");
  // The task's flags above only pick a log line; what happens next depends on the backend's own
  // status.
  const sdk::FetchInfo& info = Backend().Info();
  switch (info.status) {
    case sdk::LastFetchStatus::Success:
      // The order matters: activate, then republish, then the callback, which can therefore
      // already read the new Published() values.
      Backend().Activate();
      engine::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {:.3f})", info.fetchTime));
      SetupRemoteConfigs();
      if (mFetchSuccessCallback) mFetchSuccessCallback();
      break;
    case sdk::LastFetchStatus::Failure:
      if (info.reason == sdk::FetchFailureReason::Throttled)
        engine::Log::Info(fmt::format("Fetch throttled until {:.3f}", info.throttledEndTime));
      else if (info.reason == sdk::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case sdk::LastFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
    default:
      // A status this game does not know: nothing is taken from the fetch.
      engine::Log::Error(fmt::format("Fetch status {} is out of range; the fetch is ignored", static_cast<int>(info.status)));
      break;
  }
}
