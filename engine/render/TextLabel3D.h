#pragma once
// Text in world space (level labels, damage numbers) that always faces the camera.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class TextLabel3D : public Component {
 public:
  ~TextLabel3D() override;
  std::string text;                  // UTF-8
  float height = 0.4f;               // world units of one line
  glm::vec4 color{1};                // linear 0..1
  glm::vec4 outlineColor{0.1f, 0.07f, 0.12f, 1};  // drawn behind the text; alpha 0 for none
  glm::vec3 offset{0};               // world-space offset from the object position
  // Off: drawn in the plane of the object's own rotation (a Billboard component turns it).
  bool faceCamera = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
