#pragma once
// The local analytics and remote configuration backend. Events and user properties go to an
// SQLite file a person can query (tables `events` and `user_properties`); remote configuration
// is read from a local JSON file. The dependency check and fetches run off the calling frame and
// answer on the main thread after the configured real delays.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/SdkSettings.h"

struct sqlite3;

namespace sdk {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

// What a finished fetch task reports.
struct FetchTask {
  bool cancelled = false;
  bool faulted = false;
  bool completed = false;
};

struct FetchInfo {
  LastFetchStatus status = LastFetchStatus::Failure;
  FetchFailureReason reason = FetchFailureReason::Unknown;
  double fetchTime = 0;          // real seconds of the engine clock at the last success
  double throttledEndTime = 0;   // real seconds of the engine clock
};

// One remote value, read as the caller needs it.
struct ConfigValue {
  nlohmann::json value;  // null when the key has no value at all
  int64_t LongValue() const;
  std::string StringValue() const;
};

struct SentEvent {
  std::string name;
  nlohmann::json params;  // an object
};

class AnalyticsBackend : public engine::EngineSystem {
 public:
  ~AnalyticsBackend() override;
  // `database`: the events file; empty keeps events in memory only. A file that cannot be opened
  // or written gives one error line and the backend keeps running.
  void Configure(const BackendSettings& settings, const std::filesystem::path& database);
  const BackendSettings& Settings() const { return settings_; }
  bool DatabaseOpen() const { return db_ != nullptr; }

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

  void LogEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
  void SetUserProperty(const std::string& name, const std::string& value);
  // Events logged since the last call (the automation dump shows them).
  std::vector<SentEvent> TakeSent();
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }

  // Remote configuration.
  void SetDefaults(const std::map<std::string, nlohmann::json>& defaults);
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done);
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  bool Activate();
  const FetchInfo& Info() const { return info_; }
  ConfigValue GetValue(const std::string& key) const;

  void OnShutdown() override;

 private:
  struct FetchOutcome {
    bool ok = false;
    std::map<std::string, nlohmann::json> values;
    std::string error;  // for the log
  };
  static FetchOutcome ReadConfigFile(const std::filesystem::path& file);
  void After(float realSeconds, std::function<void()> fn);
  void OpenDatabase(const std::filesystem::path& file);
  bool Exec(const char* sql);
  void WriteFailed(const std::string& what);

  BackendSettings settings_;
  sqlite3* db_ = nullptr;
  std::filesystem::path dbFile_;
  std::vector<SentEvent> sent_;
  std::map<std::string, std::string> userProperties_;
  std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
  bool fetchedPending_ = false;  // fetched values wait for Activate
  bool fetching_ = false;
  FetchInfo info_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
