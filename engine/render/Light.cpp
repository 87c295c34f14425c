/*
 * Tracks enabled lights in the live list, so Main returns the one enabled longest ago, or null
 * when none is.
 */
#include "engine/render/Light.h"

#include "engine/render/LiveList.h"

namespace engine {

Light::~Light() { LiveList<Light>::Remove(this); }
void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace engine

namespace engine {
Light* Light::Main() {
  auto& v = LiveList<Light>::Items();
  return v.empty() ? nullptr : v.front();
}
}  // namespace engine
