#pragma once
// The analytics and remote-configuration backend as the game sees it. The default is "no
// analytics": it sends nothing and its remote configuration is never ready. The backend service
// installs its own in the engine; AnalyticsManager and the remote reads go through Current().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

struct AnalyticsParam {
  std::string name;  // case-sensitive, as the event table spells it
  std::variant<int64_t, std::string> value;
};

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void LogEvent(const std::string& /*name*/, const std::vector<AnalyticsParam>& /*params*/) {}
  virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
  virtual bool IsRemoteConfigReady() const { return false; }
  // The backend's current value of `key`; nothing when it has none.
  virtual std::optional<int64_t> GetConfigValue(const std::string& /*key*/) const { return std::nullopt; }

  // The current engine's backend (the default until one is installed).
  static AnalyticsBackend& Current();
  // Replaces the engine's backend; null puts the default back.
  static void Install(engine::Engine& engine, std::unique_ptr<AnalyticsBackend> backend);
};
