#pragma once
// A bar in world space (hit points) that always faces the camera: background, then a fill from the left.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class WorldBar : public Component {
 public:
  ~WorldBar() override;
  glm::vec2 size{1.f, 0.14f};            // world units
  glm::vec3 offset{0};                   // world-space offset from the object position
  // Off: drawn in the plane of the object's own rotation (a Billboard component turns it).
  bool faceCamera = true;
  float fill = 1.f;                      // 0..1 of the width
  glm::vec4 fillColor{0.3f, 0.85f, 0.3f, 1};
  glm::vec4 backgroundColor{0.1f, 0.08f, 0.12f, 0.85f};
  float border = 0.025f;                 // world units of background around the fill
  // Fixed on-screen size: size is in screen-height fractions at one unit of distance instead.
  bool constantScreenSize = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
