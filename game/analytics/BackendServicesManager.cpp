/*
 * Brings up the analytics system and adapts it to the AnalyticsBackend interface that the game
 * calls. Initialize starts a dependency check; when that succeeds, isLoaded opens the way for
 * events and the remote configuration is fetched if enabled. A successful fetch marks it ready and
 * raises a message. Events that come before isLoaded are dropped, not queued.
 */
#include "game/analytics/BackendServicesManager.h"

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"

namespace {
sdk::AnalyticsBackend& Backend() { return engine::Engine::Current().System<sdk::AnalyticsBackend>(); }
}  // namespace

void BackendServicesManager::Initialize() {
  engine::Log::Info("Initialize BackendServicesManager");
  if (!remoteConfig) remoteConfig = std::make_unique<RemoteConfigManager>();
  // A repeated Initialize stops here, so the dependency check is not started twice.
  if (initializing) return;
  initializing = true;
  // The check answers later, when the manager may be gone; the Ref then yields null and the
  // callback does nothing.
  engine::Ref<BackendServicesManager> self(this);
  Backend().CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
    BackendServicesManager* me = self.Get();
    if (!me) return;
    me->dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
      engine::Log::Error(std::string("Could not resolve the analytics backend's dependencies: ") + sdk::ToString(status) +
                         "; the game runs without analytics and remote settings");
      // isLoaded is still false at this point, so events and user properties are dropped.
      return;
    }
    // Has to come before the days-played call: SetUserProperty drops values until isLoaded is set,
    // and the day would already be stored as counted.
    me->InitializeBackend();
    AnalyticsManager::SetUserPropertyDayPlaying();
    engine::Log::Info(std::string("Analytics backend dependencies: ") + sdk::ToString(status));
  });
}

void BackendServicesManager::InitializeBackend() {
  // Set before the remote configuration is considered, so events flow even when that is disabled
  // or its fetch fails.
  isLoaded = true;
  if (!enableRemoteConfig) return;
  // Defaults go in before the fetch starts, so they do not depend on its outcome.
  RemoteConfigManager::SetupDefaultConfigs();
  engine::Ref<BackendServicesManager> self(this);
  FetchData([self] {
    BackendServicesManager* me = self.Get();
    if (!me) return;
    engine::Log::Info("Fetch Success");
    // Set before the message is raised, so a receiver that reads the flag finds it true.
    me->remoteConfigReady = true;
    Velmora::GameMessages::BackendMessage msg;
    msg.BackendMessageAction = Velmora::BackendAction::Initialized;
    Velmora::GameUtils::RaiseMessage(msg);
    Backend().Activate();
  });
}

sdk::ConfigValue BackendServicesManager::GetConfigValue(const std::string& key) { return Backend().GetValue(key); }

void BackendServicesManager::LogAnalyticsEvent(const std::string& eventName,
                                               const std::vector<AnalyticsParam>& parameters) {
  // Only this overload logs what it drops; the others below skip silently.
  if (!isLoaded) {
    engine::Log::Info("Analytics not ready: dropped " + eventName);
    return;
  }
  nlohmann::json params = nlohmann::json::object();
  // The visit keeps each value's type, so integers become JSON numbers and texts become strings.
  // If a name occurs twice, the later value replaces the earlier one.
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  Backend().LogEvent(eventName, params);
}

void BackendServicesManager::LogAnalyticsEvent(const std::string& eventName) {
  if (isLoaded) Backend().LogEvent(eventName);
}

void BackendServicesManager::LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName,
                                               double value) {
  // The nested braces make an object with a single entry, from parameterName to value.
  if (isLoaded) Backend().LogEvent(eventName, nlohmann::json{{parameterName, value}});
}

void BackendServicesManager::SetUserProperty(const std::string& propertyName, const std::string& value) {
  if (isLoaded) Backend().SetUserProperty(propertyName, value);
}

void BackendServicesManager::FetchData(std::function<void()> successCallback) {
  // Also created here, so a fetch does not depend on Initialize having run.
  if (!remoteConfig) remoteConfig = std::make_unique<RemoteConfigManager>();
  remoteConfig->FetchData(std::move(successCallback));
}

namespace {
// Keeps no state and looks the manager up on each call, so it can be installed before the manager
// exists and stay after it is gone.
class BackendServicesAnalytics final : public AnalyticsBackend {
 public:
  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
    if (auto* m = Manager()) m->LogAnalyticsEvent(name, params);
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    if (auto* m = Manager()) m->SetUserProperty(name, value);
  }
  bool IsRemoteConfigReady() const override {
    auto* m = Manager();
    return m && m->IsRemoteConfigReady();
  }
  std::optional<int64_t> GetConfigValue(const std::string& key) const override {
    // The read below is static and needs no manager, so its absence is tested separately.
    if (!Manager()) return std::nullopt;
    const sdk::ConfigValue v = BackendServicesManager::GetConfigValue(key);
    // A key without a value is reported as nothing, which lets the caller tell it from a
    // configured 0.
    if (v.value.is_null()) return std::nullopt;
    return v.LongValue();
  }

 private:
  // The manager when start-up made one; events are skipped without it.
  static BackendServicesManager* Manager() {
    return BackendServicesManager::IsExist() ? BackendServicesManager::Instance() : nullptr;
  }
};
}  // namespace

// The caller owns the result and can pass it to AnalyticsBackend::Install; the class itself stays
// private to this source.
std::unique_ptr<AnalyticsBackend> MakeBackendServicesAnalytics() { return std::make_unique<BackendServicesAnalytics>(); }
