#pragma once
// The result screen's read of the remote interstitial start level. The backend manager comes
// with the analytics service; until it is there (or when its remote values are not ready) the
// screen keeps its own inspector value.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace ResultRemoteConfig {

inline constexpr const char* kIntersStartLevelKey = "inters_start_level";

// The remote value of "inters_start_level", narrowed to 32 bits, when the backend single
// instance exists and reports its remote configuration ready; nothing otherwise. B is the
// backend manager type: IsExist(), Instance(), IsRemoteConfigReady (field or method) and a
// static GetConfigValue(key) read as a 64-bit integer.
template <class B>
std::optional<int32_t> IntersStartLevel() {
  if constexpr (requires { { B::IsExist() } -> std::convertible_to<bool>; B::Instance(); }) {
    if (!B::IsExist()) return std::nullopt;
    auto* backend = B::Instance();
    if (!backend) return std::nullopt;
    bool ready = false;
    if constexpr (requires { { backend->IsRemoteConfigReady() } -> std::convertible_to<bool>; })
      ready = backend->IsRemoteConfigReady();
    else if constexpr (requires { { backend->IsRemoteConfigReady } -> std::convertible_to<bool>; })
      ready = backend->IsRemoteConfigReady;
    else
      return std::nullopt;
    if (!ready) return std::nullopt;
    if constexpr (requires { static_cast<int64_t>(B::GetConfigValue(std::string(kIntersStartLevelKey))); }) {
      const auto value = static_cast<int64_t>(B::GetConfigValue(std::string(kIntersStartLevelKey)));
      return static_cast<int32_t>(value);
    }
  }
  return std::nullopt;
}

}  // namespace ResultRemoteConfig
