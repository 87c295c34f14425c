/*
 * Keeps one backend slot per engine and fills it with the silent default on the first read or
 * after a null install.
 */
#include "game/analytics/AnalyticsBackend.h"

#include "game/framework/EngineOwned.h"

namespace {
struct Installed {
  std::unique_ptr<AnalyticsBackend> backend;
};
}  // namespace

AnalyticsBackend& AnalyticsBackend::Current() {
  auto& slot = PerEngine<Installed, Installed>();
  if (!slot.backend) slot.backend = std::make_unique<AnalyticsBackend>();  // no analytics
  return *slot.backend;
}

void AnalyticsBackend::Install(engine::Engine& engine, std::unique_ptr<AnalyticsBackend> backend) {
  // The previous backend is destroyed here, so a reference from Current() must not be kept across
  // an install.
  PerEngine<Installed, Installed>(engine).backend = std::move(backend);
}
