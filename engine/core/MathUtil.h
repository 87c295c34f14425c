#pragma once
// Math helpers for the engine's conventions: Y up, +Z forward, +X right; degrees at every
// public interface; Euler angles apply Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kEpsilon = 1e-6f;

// Rotation from Euler angles in degrees (Z first, then X, then Y).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
// Turns +Z onto `forward` with `up` as close to +Y of the result as possible. Identity for a
// zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Angle between two rotations, degrees.
float Angle(const glm::quat& a, const glm::quat& b);
// Angle between two vectors, degrees (0 for a zero vector).
float Angle(const glm::vec3& a, const glm::vec3& b);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Normalised interpolation (t clamped to [0,1]) and spherical interpolation.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped; 0 when a == b
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float DeltaAngle(float current, float target);  // shortest difference, degrees in [-180, 180]
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundToEven(float v);
int RoundToEvenInt(float v);
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);

}  // namespace engine::math
