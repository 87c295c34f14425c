/*
 * Writes the sky and light settings into the camera and light found at this moment, so a second
 * call gives the same result.
 */
#include "game/art/SceneryLook.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

bool SceneryLook::Apply() const {
  bool any = false;
  if (engine::Camera* cam = engine::Camera::Main()) {
    cam->clearColor = glm::vec4(skyColor, 1);
    cam->backgroundGradient = 0.35f;
    any = true;
  }
  engine::Light* light = engine::Light::Main();
  // The wider search needs a running engine; without one the light is left out.
  if (!light && engine::Engine::CurrentOrNull()) light = engine::FindFirst<engine::Light>();
  if (light) {
    light->color = glm::vec4(lightColor, 1);
    light->intensity = lightIntensity;
    // Shadows pick up a little of the sky, as outdoors.
    light->ambient = glm::vec4(glm::mix(glm::vec3(0.45f, 0.47f, 0.55f), skyColor * 0.62f, 0.45f), 1);
    any = true;
  }
  return any;
}
