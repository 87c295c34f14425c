/*
 * Initialising only writes a log line; no attribution work starts here.
 */
#include "game/analytics/AttributionManager.h"

#include "engine/core/Log.h"

void AttributionManager::Initialize() { engine::Log::Info("Initialize AttributionManager"); }
