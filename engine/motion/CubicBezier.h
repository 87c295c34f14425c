#pragma once
// A cubic Bezier curve through p0 and p3, shaped by p1 and p2 (for arcs and flight paths).
#include <glm/glm.hpp>

namespace engine {

// Four control points and the curve they define.
struct CubicBezier {
  glm::vec3 p0{0}, p1{0}, p2{0}, p3{0};

  // Point at parameter t in [0, 1] (clamped).
  glm::vec3 Point(float t) const;
  // Derivative dP/dt at t (not normalised; zero where the curve stalls).
  glm::vec3 Tangent(float t) const;

  static glm::vec3 Point(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                         const glm::vec3& p3, float t);
};

}  // namespace engine
