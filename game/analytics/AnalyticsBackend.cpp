#include "game/analytics/AnalyticsBackend.h"

#include "game/framework/EngineOwned.h"

namespace {
struct Installed {
  std::unique_ptr<AnalyticsBackend> backend;
};
// Stateless, so one shared instance serves every engine.
AnalyticsBackend& Default() {
  static AnalyticsBackend none;
  return none;
}
}  // namespace

AnalyticsBackend& AnalyticsBackend::Current() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return Default();
  auto* slot = e->FindSystem<EngineOwned<Installed, Installed>>();
  return slot && slot->value.backend ? *slot->value.backend : Default();
}

void AnalyticsBackend::Install(engine::Engine& engine, std::unique_ptr<AnalyticsBackend> backend) {
  PerEngine<Installed, Installed>(engine).backend = std::move(backend);
}
