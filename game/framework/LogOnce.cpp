/*
 * Keeps one set of reported keys per engine, shared by errors and warnings, so a key first used
 * for a warning also silences a later error under that key.
 */
#include "game/framework/LogOnce.h"

#include <set>

#include "engine/core/Log.h"
#include "game/framework/EngineOwned.h"

namespace {
bool FirstReport(const std::string& key) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && PerEngine<struct ReportedOnce, std::set<std::string>>(*e).insert(key).second;
}
}  // namespace

void LogErrorOnce(const std::string& key, const std::string& line) {
  if (FirstReport(key)) engine::Log::Error(line);
}

void LogWarningOnce(const std::string& key, const std::string& line) {
  if (FirstReport(key)) engine::Log::Warning(line);
}
