/*
 * Turns an object's position and rotation into view and projection matrices, and converts between
 * pixels and world space. Enabling and disabling keep the live list current, and Main searches
 * that list. Both conversions take their size from PixelSize, so they agree on the same pixel
 * grid.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

namespace engine {

Camera::~Camera() { LiveList<Camera>::Remove(this); }
void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::AllLive() { return LiveList<Camera>::Items(); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : LiveList<Camera>::Items()) {
    if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    // The strict comparison keeps the earlier camera when depths are equal. A tagged camera ends
    // the search at once, whatever its depth.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

glm::ivec2 Camera::PixelSize() const {
  if (targetSize.x > 0 && targetSize.y > 0) return targetSize;
  return {Screen::Width(), Screen::Height()};
}

float Camera::Aspect() const {
  glm::ivec2 s = PixelSize();
  return s.y > 0 ? float(s.x) / float(s.y) : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from rotation and position alone, so the object's scale does not enter the view.
  glm::mat4 world = glm::mat4_cast(t.Rotation());
  world[3] = glm::vec4(t.Position(), 1);
  // Our frame looks along +Z; GL eye space looks along -Z: mirror Z after the inverse.
  glm::mat4 flip(1);
  flip[2][2] = -1;
  return flip * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(fieldOfView * math::kDeg2Rad, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
  glm::ivec2 size = PixelSize();
  // Maps pixels to -1..1: in a width of 800, x = 200 gives -0.5.
  glm::vec2 ndc = glm::vec2(pixel.x / float(size.x), pixel.y / float(size.y)) * 2.f - 1.f;
  float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1);
  const Transform& t = GetTransform();
  glm::vec3 dir = t.Rotation() * local;
  Ray r;
  r.origin = t.Position() + dir * nearClip;  // local z is 1: this point lies on the near plane
  r.direction = glm::normalize(dir);
  return r;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  glm::ivec2 size = PixelSize();
  // A point in the camera's own plane has w near 0; the replacement value avoids a division by
  // zero.
  float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  glm::vec2 ndc(clip.x / w, clip.y / w);
  float z = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  return {(ndc.x + 1) * 0.5f * float(size.x), (ndc.y + 1) * 0.5f * float(size.y), z};
}

}  // namespace engine
