#pragma once
// What a merge board asks of the pointer, the main camera, the physics world and the interface:
// one seam, so that the boards' rules read the same in a window, headless and in tests.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Ray.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

class MergePointer {
 public:
  virtual ~MergePointer() = default;

  // The primary button this frame (engine input, pixels with the origin at the bottom left).
  virtual bool PressedThisFrame() const;
  virtual bool ReleasedThisFrame() const;
  virtual bool Held() const;
  virtual glm::vec2 Position() const;

  // The main camera's ray through the pointer; none without a main camera.
  virtual std::optional<engine::Ray> RayFromCamera() const;
  // Nearest collider hit on the layers of `layerMask`, unlimited length; its object or null.
  virtual engine::SceneObject* Raycast(const engine::Ray& ray, uint32_t layerMask) const;
  // Hit point of `ray` on this one collider within `maxDistance` world units.
  virtual std::optional<glm::vec3> RaycastCollider(engine::Component* collider, const engine::Ray& ray,
                                                   float maxDistance) const;
  // Whether the pointer is over any user-interface element.
  virtual bool IsOverUI() const;
  // The object's own collider (what a slot switches on while occupied), or null.
  virtual engine::Component* FindCollider(engine::SceneObject& object) const;

  // The seam in use: the engine-backed default unless a test or tool installed another.
  static MergePointer& Current();
  // Installs `pointer` in the current engine (not owned; null restores the default).
  static void Install(MergePointer* pointer);
};
