#pragma once
// A half-line in world space: camera rays, physics queries.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
