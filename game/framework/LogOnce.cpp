#include "game/framework/LogOnce.h"

#include <set>

#include "engine/core/Log.h"
#include "game/framework/EngineOwned.h"

void LogErrorOnce(const std::string& key, const std::string& line) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  if (PerEngine<struct ReportedOnce, std::set<std::string>>(*e).insert(key).second) engine::Log::Error(line);
}
