/*
 * Starts a routine that sets done a frame later, so done is still false when Initialize returns.
 */
#include "game/ads/AppTrackingTransparency.h"

#include "engine/core/Log.h"

void AppTrackingTransparency::Initialize() {
  engine::Log::Info("Initialize AppTrackingTransparency");
  StartRoutine([](AppTrackingTransparency* self) -> engine::Routine {
    co_await engine::NextFrame();
    self->done = true;
  }(this));
}
