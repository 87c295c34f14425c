#pragma once
// The doorway to the analytics and remote configuration backend: checks its dependencies once,
// then forwards events and user properties while loaded, and fetches the remote settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/analytics/AnalyticsBackend.h"
#include "game/analytics/RemoteConfigManager.h"
#include "game/framework/IService.h"
#include "game/framework/velmora/Singleton.h"
#include "sdk/AnalyticsBackend.h"

// The game's analytics seam filled by this manager: events and reads reach it while it exists.
std::unique_ptr<AnalyticsBackend> MakeBackendServicesAnalytics();

class BackendServicesManager : public Velmora::Singleton<BackendServicesManager>, public Velmora::IService {
 public:
  bool enableRemoteConfig = true;  // inspector: set up and fetch the remote configuration
  bool isLoaded = false;           // the dependencies resolved; every send checks it
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

  void Initialize() override;
  bool IsRemoteConfigReady() const { return remoteConfigReady; }
  bool IsBackendReady() const { return isLoaded; }
  static sdk::ConfigValue GetConfigValue(const std::string& key);

  void LogAnalyticsEvent(const std::string& eventName, const std::vector<AnalyticsParam>& parameters);
  void LogAnalyticsEvent(const std::string& eventName);
  void LogAnalyticsEvent(const std::string& eventName, const std::string& parameterName, double value);
  void SetUserProperty(const std::string& propertyName, const std::string& value);
  void FetchData(std::function<void()> successCallback);

 private:
  void InitializeBackend();

  std::unique_ptr<RemoteConfigManager> remoteConfig;
  bool remoteConfigReady = false;
  bool initializing = false;  // the dependency check runs once a process
};
