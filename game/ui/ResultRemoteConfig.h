#pragma once
// The result screen's read of the remote interstitial start level, through the engine's analytics
// backend. Without a backend, or before its remote values are ready, the screen keeps its own
// inspector value.
#include <cstdint>
#include <optional>

namespace ResultRemoteConfig {

inline constexpr const char* kIntersStartLevelKey = "inters_start_level";

// The remote "inters_start_level" (read as 64 bits, narrowed to 32) once the backend reports its
// remote configuration ready; nothing otherwise.
std::optional<int32_t> IntersStartLevel();

}  // namespace ResultRemoteConfig
