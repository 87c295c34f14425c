/*
 * Answers the merge boards' questions about the pointer from the engine's input, camera, physics
 * and interface. Boards go through Current(), which returns the pointer installed for the running
 * engine or else the shared default. The button and position readings look the engine up on each
 * call, so the default holds no state of its own.
 */
#include "game/merge/MergePointer.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/Utility.h"

namespace {
MergePointer gDefault;  // stateless: it reads the current engine's input and camera

// Null without a running engine; the button queries then read false and the position is (0, 0).
engine::Input* CurrentInput() {
  auto* e = engine::Engine::CurrentOrNull();
  return e ? &e->GetInput() : nullptr;
}
constexpr int kPrimary = 0;
}  // namespace

bool MergePointer::PressedThisFrame() const {
  auto* in = CurrentInput();
  return in && in->ButtonDown(kPrimary);
}
bool MergePointer::ReleasedThisFrame() const {
  auto* in = CurrentInput();
  return in && in->ButtonUp(kPrimary);
}
bool MergePointer::Held() const {
  auto* in = CurrentInput();
  return in && in->Button(kPrimary);
}
glm::vec2 MergePointer::Position() const {
  auto* in = CurrentInput();
  return in ? in->PointerPosition() : glm::vec2(0);
}

std::optional<engine::Ray> MergePointer::RayFromCamera() const {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return std::nullopt;
  return cam->ScreenPointToRay(Position());
}

engine::SceneObject* MergePointer::Raycast(const engine::Ray& ray, uint32_t layerMask) const {
  engine::RaycastHit hit;
  // A hit that names no collider counts as a miss, since there is no object to return.
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, layerMask) || !hit.collider) return nullptr;
  return &hit.collider->GetSceneObject();
}

std::optional<glm::vec3> MergePointer::RaycastCollider(engine::Component* collider, const engine::Ray& ray,
                                                       float maxDistance) const {
  // Callers hold the collider as a plain Component, so null or another kind of component ends up
  // here as no hit.
  auto* c = dynamic_cast<engine::Collider*>(collider);
  engine::RaycastHit hit;
  if (!c || !c->Raycast(ray, hit, maxDistance)) return std::nullopt;
  return hit.point;
}

bool MergePointer::IsOverUI() const { return Orbex::Utility::IsPointerOverUIObject(); }

engine::Component* MergePointer::FindCollider(engine::SceneObject& object) const {
  return object.GetComponent<engine::Collider>();
}

MergePointer& MergePointer::Current() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  MergePointer* installed = e ? PerEngine<MergePointer, MergePointer*>(*e) : nullptr;
  // Installing null therefore brings the default back, as does having no engine.
  return installed ? *installed : gDefault;
}
// The pointer is stored per engine, so one installed in one engine does not reach the boards of
// another.
void MergePointer::Install(MergePointer* pointer) { PerEngine<MergePointer, MergePointer*>() = pointer; }
