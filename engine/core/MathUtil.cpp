/*
 * Converts between quaternions, Euler angles and directions, and steps or blends between values;
 * angles are degrees outside and radians only inside. Euler and ToEuler share the order Ry * Rx *
 * Rz, so a change to one needs the same change in the other. The blends bring t into 0..1 through
 * Clamp01, apart from LerpUnclamped. Nothing here keeps state between calls.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

glm::quat Euler(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. An angle a hair under 360 reads
  // as 0, which hides rounding noise around zero.
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0;
  return r;
}

glm::vec3 ToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row]. R = Ry * Rx * Rz.
  float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
  // In this order m12 is -sin(x). Rounding can push it just past 1, where asin would give NaN.
  float sx = std::clamp(-m12, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Within about a quarter degree of x = 90 or -90, y and z turn about the same axis and cannot
    // be told apart, so the whole turn goes to y.
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len < kEpsilon) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  // A zero up ends here as well. The helper axis is +Y unless forward lies close to it, so the
  // second cross product cannot vanish.
  if (glm::length(r) < kEpsilon) {
    // forward parallel to up: pick any right axis
    r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Rebuilt from f and r, since the given up need not be perpendicular to forward.
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: +X -> r, +Y -> u, +Z -> f
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value. A dot of 0.7071 gives 2 * 45 = 90
  // degrees.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * kRad2Deg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // Flipping the sign keeps the rotation but takes the shorter way round.
  glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                  a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
  glm::vec3 na = a / la, nb = b / lb;
  float dot = std::clamp(glm::dot(na, nb), -1.f, 1.f);
  float theta = std::acos(dot) * t;
  // The part of nb at right angles to na. From (2,0,0) to (0,4,0) at t = 0.5 the direction turns
  // 45 degrees and the length becomes 3.
  glm::vec3 rel = nb - na * dot;
  glm::vec3 dir = glm::length(rel) < kEpsilon ? na : na * std::cos(theta) + glm::normalize(rel) * std::sin(theta);
  return dir * (la + (lb - la) * t);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the minimum stops it from overshooting.
  return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / angle)));
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  glm::vec3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxDistance || dist < kEpsilon) return target;
  return current + d / dist * maxDistance;
}

float Repeat(float t, float length) {
  // floor wraps negatives upwards: -30 with length 360 gives 330. The length must be positive.
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // With length 3, t = 4 folds back to 3 - |4 - 3| = 2.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 this is 20; from 10 to 350 it is 340, then -20.
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float RoundToEven(float v) { return std::nearbyint(v); }  // default rounding mode: halves to even
int RoundToEvenInt(float v) { return int(std::nearbyint(v)); }

bool Approximately(float a, float b) {
  // The fixed floor of 8e-6 decides until the larger value passes 8; beyond that the tolerance
  // grows with it.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
  // Dividing by the squared length lets the normal have any length but zero.
  float n2 = glm::dot(normal, normal);
  if (n2 < kEpsilon) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

}  // namespace engine::math
