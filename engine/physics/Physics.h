#pragma once
// Physics queries and settings for game code, on the current engine's PhysicsSystem.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Whether a query reports trigger colliders.
enum class TriggerQuery {
  UseGlobal,  // follow Physics::QueriesHitTriggers() (on by default)
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Nearest hit along the ray within maxDistance world units on the layers of layerMask
  // (bit n = layer n). Disabled colliders and colliders on inactive objects are never hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      uint32_t layerMask = AllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, uint32_t layerMask = AllLayers,
                      TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            uint32_t layerMask = AllLayers,
                                            TriggerQuery triggers = TriggerQuery::UseGlobal);

  // Rays hit triggers like solids unless this is switched off (a trigger drag plane stays usable).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);

  static glm::vec3 Gravity();  // world units / s^2; (0, -9.81, 0) by default
  static void SetGravity(const glm::vec3& g);

  // Layer collision matrix: ignored pairs neither collide nor report contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Pushes Transform changes to the world now (queries and steps do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
