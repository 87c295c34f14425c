/*
 * Forwards the static physics calls of game code to the PhysicsSystem of the current engine and
 * keeps no state of its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
// Looked up on every call instead of cached, so the calls follow whichever engine is current.
PhysicsSystem& Sys() { return Engine::Current().System<PhysicsSystem>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  return Sys().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  // Needed by the query but thrown away, as this overload reports just whether something was hit.
  RaycastHit hit;
  return Sys().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            TriggerQuery triggers) {
  return Sys().RaycastAll(ray, maxDistance, layerMask, triggers);
}

bool Physics::QueriesHitTriggers() { return Sys().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { Sys().queriesHitTriggers = on; }
glm::vec3 Physics::Gravity() { return Sys().Gravity(); }
void Physics::SetGravity(const glm::vec3& g) { Sys().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Sys().IgnoreLayerCollision(a, b, ignore); }
// The system answers whether two layers collide, so the result is negated to mean ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !Sys().LayersCollide(a, b); }
void Physics::SyncTransforms() { Sys().Sync(); }

}  // namespace engine
