#pragma once
// A directional light: it shines along its object's +Z. The first live one lights the scene.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  ~Light() override;
  glm::vec4 color{1, 0.97f, 0.92f, 1};  // linear 0..1
  float intensity = 1.f;                 // multiplier of color
  glm::vec4 ambient{0.45f, 0.47f, 0.55f, 1};  // added to every lit surface, linear 0..1

  // The first live light, or null (the renderer then lights from above-front).
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
