#pragma once
// A perspective camera looking along its object's +Z (Y up, +X right). The main camera is the
// first live camera tagged "MainCamera", else the live camera with the highest depth.
// Screen points are pixels with the origin at the bottom left; without a target size the camera
// covers the whole engine::Screen, so rays and projections work headless too.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera : public Component {
 public:
  ~Camera() override;

  float fieldOfView = 60;     // vertical, degrees
  static constexpr float kDefaultNearClip = 0.1f;  // world units
  float nearClip = kDefaultNearClip;
  float farClip = 500;        // world units
  glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1};  // linear 0..1
  bool clearColorBuffer = true;  // false: draw over what is there (overlay cameras)
  // How much lighter the bottom of the background is than clearColor (0: flat colour).
  float backgroundGradient = 0.35f;
  float depth = 0;            // higher draws later; highest is the main camera when none is tagged
  // Pixel size this camera renders at; (0, 0) follows engine::Screen (icons set their own).
  glm::ivec2 targetSize{0, 0};

  static Camera* Main();
  static const std::vector<Camera*>& AllLive();

  glm::ivec2 PixelSize() const;
  float Aspect() const;
  glm::mat4 ViewMatrix() const;        // world to GL eye space (looks down -Z)
  glm::mat4 ProjectionMatrix() const;  // GL clip space, depth -1..1
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // The ray from the near plane through a pixel (origin bottom left).
  Ray ScreenPointToRay(glm::vec2 pixel) const;
  // x, y: pixel (origin bottom left); z: distance in front of the camera along its forward axis
  // in world units (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
