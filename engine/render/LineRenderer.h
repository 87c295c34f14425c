#pragma once
// A polyline in world space drawn as a flat ribbon that faces the camera.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  ~LineRenderer() override;
  std::vector<glm::vec3> positions;  // world space, in order
  float width = 0.1f;                // world units
  glm::vec4 color{1};                // linear 0..1, alpha blended
  bool loop = false;                 // joins the last point to the first
  bool worldSpace = true;            // false: positions are local to this object

  void SetPositions(std::vector<glm::vec3> p) { positions = std::move(p); }
  size_t PositionCount() const { return positions.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
