#pragma once
// Remote configuration: registers the defaults, fetches once and publishes the two values the
// game reads (the interstitial capping time and start level).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sdk/AnalyticsBackend.h"

class RemoteConfigManager {
 public:
  // The published values, the current engine's.
  struct Values {
    int32_t interstitialCappingTime = 0;  // seconds between two interstitials; 0 until set up
    int32_t interstitialStartLevel = 0;   // the first interstitial's level; 0 until set up
  };
  static Values& Published();
  // The default of the three app-open unit keys.
  static constexpr const char* kAppOpenUnitId = "local-app-open-0001";

  static void SetupDefaultConfigs();
  static void SetupDefaultConfigs(const std::optional<std::map<std::string, nlohmann::json>>& defaults);
  static void SetupRemoteConfigs();
  static sdk::ConfigValue GetValues(const std::string& key);

  ~RemoteConfigManager() { *alive = false; }
  void FetchData(std::function<void()> fetchSuccessCallback);

 private:
  void FetchComplete(const sdk::FetchTask& task);
  std::function<void()> mFetchSuccessCallback;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // a fetch may outlive this manager
};
