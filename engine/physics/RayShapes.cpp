/*
 * Moves a world-space ray into a shape's own frame and solves for its first entry in closed form.
 * RayShape picks the box, sphere or capsule solver by Bullet's shape type, then rotates the local
 * normal back to world space. The pose holds no scale, so a distance found in the local frame is
 * also the world distance. The solvers rely on a unit direction and report no hit for a ray that
 * starts inside.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BulletMath.h"

namespace engine::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Slab test: tNear is the latest entry over the three axes and tFar the earliest exit, so the ray
// misses once tNear passes tFar. With half extents 1, origin (-3, 0, 0) and direction (1, 0, 0), x
// gives 2 and 4, and the result is t = 2 with normal (-1, 0, 0).
bool RayBox(const glm::vec3& half, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& n) {
  float tNear = -kInf, tFar = kInf;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these two faces never crosses them, and dividing by a zero component could
    // give NaN; only the origin's position between them matters.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // A box wholly behind the origin also has a negative tNear. An axis still at -1 would index the
  // normal out of range below.
  if (axis < 0 || tNear < 0) return false;  // starts inside (or no entry)
  t = tNear;
  n = glm::vec3(0);
  n[axis] = sign;
  return true;
}

bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& n) {
  glm::vec3 m = o - c;
  // With unit d the quadratic's leading coefficient is 1, so the near root is -b - sqrt(b * b -
  // cc). For r = 1 and m = (-3, 0, 0) along +x: b = -3, cc = 8, disc = 1, t = 2.
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  if (b > 0) return false;    // outside and pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  n = glm::normalize(o + d * t - c);
  return true;
}

// Capsule along local axis `up` with half segment length h and radius r.
bool RayCapsule(int up, float h, float r, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& n) {
  glm::vec3 a(0), b(0);
  a[up] = -h;
  b[up] = h;
  // Inside test: distance to the segment.
  auto segDist2 = [&](const glm::vec3& p) {
    float s = std::clamp(p[up], -h, h);
    glm::vec3 q(0);
    q[up] = s;
    glm::vec3 v = p - q;
    return glm::dot(v, v);
  };
  if (segDist2(o) <= r * r) return false;
  float best = kInf;
  glm::vec3 bestN(0);
  // The side: an infinite cylinder, kept where the hit lies within the segment.
  int i = (up + 1) % 3, j = (up + 2) % 3;
  float A = d[i] * d[i] + d[j] * d[j];
  // A ray running along the axis has no side crossing and can only enter through a cap.
  if (A > 1e-12f) {
    float B = 2 * (o[i] * d[i] + o[j] * d[j]);
    float C = o[i] * o[i] + o[j] * o[j] - r * r;
    float disc = B * B - 4 * A * C;
    if (disc >= 0) {
      float tc = (-B - std::sqrt(disc)) / (2 * A);
      glm::vec3 p = o + d * tc;
      if (tc >= 0 && p[up] >= -h && p[up] <= h) {
        best = tc;
        bestN = p;
        bestN[up] = 0;
      }
    }
  }
  // Whole spheres are tested, but the halves buried in the cylinder cannot win: a ray reaching
  // them has already entered elsewhere, at a smaller t.
  for (const glm::vec3& cap : {a, b}) {
    float tc;
    glm::vec3 nc;
    if (RaySphere(cap, r, o, d, tc, nc) && tc < best) {
      best = tc;
      bestN = nc;
    }
  }
  if (!std::isfinite(best)) return false;
  t = best;
  n = glm::normalize(bestN);
  return true;
}

}  // namespace

bool RayShape(const btCollisionShape& shape, const btTransform& pose, const glm::vec3& origin, const glm::vec3& dir,
              float maxDistance, float& distance, glm::vec3& normal) {
  // Into the shape's frame (rotation and translation only; scale is baked into the shape).
  btTransform inv = pose.inverse();
  glm::vec3 o = ToGlm(inv(ToBt(origin)));
  glm::vec3 d = ToGlm(inv.getBasis() * ToBt(dir));
  float t = 0;
  glm::vec3 n(0);
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      hit = RayBox(ToGlm(box.getHalfExtentsWithMargin()), o, d, t, n);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const auto& sphere = static_cast<const btSphereShape&>(shape);
      hit = RaySphere(glm::vec3(0), float(sphere.getRadius()), o, d, t, n);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      hit = RayCapsule(capsule.getUpAxis(), float(capsule.getHalfHeight()), float(capsule.getRadius()), o, d, t, n);
      break;
    }
    default: return false;
  }
  // On a miss the caller's distance and normal stay untouched.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = glm::normalize(ToGlm(pose.getBasis() * ToBt(n)));
  return true;
}

}  // namespace engine::physics_detail
