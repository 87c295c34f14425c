#pragma once
// Puts an environment's sky and light on the scene: the main camera's background and the
// directional light's colour, intensity and ambient. Applied when the scenery is built and again
// on its first frame, for scenes whose camera or light is made after the scenery.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class SceneryLook : public engine::Behaviour {
 public:
  glm::vec3 skyColor{0.6f, 0.8f, 1.f};    // linear 0..1
  glm::vec3 lightColor{1, 1, 1};          // linear 0..1
  float lightIntensity = 1;               // 0..3

  // Applies to the main camera and the first light that exist; false when neither does.
  bool Apply() const;

 protected:
  void OnStart() override { Apply(); }
};
