/*
 * Forwards to the TimeState of the current engine; unlike Screen, it has no per-thread fallback,
 * so an engine must be current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

double Time::time() { return Engine::Current().GetTime().time; }
float Time::deltaTime() { return Engine::Current().GetTime().deltaTime; }
double Time::realTime() { return Engine::Current().GetTime().realTime; }
float Time::realDeltaTime() { return Engine::Current().GetTime().realDeltaTime; }
float Time::timeScale() { return Engine::Current().GetTime().timeScale; }
// Negative scales become 0, so game time can be paused but not reversed.
void Time::SetTimeScale(float scale) { Engine::Current().GetTime().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return Engine::Current().GetTime().fixedDeltaTime; }
uint64_t Time::frameCount() { return Engine::Current().GetTime().frameCount; }

}  // namespace engine
