#pragma once
// A full-screen colour drawn over everything (scene and interface): scene fades.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ScreenFade : public Component {
 public:
  ~ScreenFade() override;
  glm::vec4 color{0, 0, 0, 0};  // linear 0..1; alpha 0 draws nothing

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
