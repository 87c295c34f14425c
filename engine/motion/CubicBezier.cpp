/*
 * Evaluates the curve and its derivative from the weighted-sum formula; both clamp t first, so an
 * input outside [0, 1] gives the value at the nearer end.
 */
#include "engine/motion/CubicBezier.h"

#include <algorithm>

namespace engine {

glm::vec3 CubicBezier::Point(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                             const glm::vec3& p3, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float u = 1 - t;
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 CubicBezier::Point(float t) const { return Point(p0, p1, p2, p3, t); }

glm::vec3 CubicBezier::Tangent(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  float u = 1 - t;
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace engine
