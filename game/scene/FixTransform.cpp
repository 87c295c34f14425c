/*
 * Takes the pinned value from the transform at creation and writes it back in late update, so
 * movement from the normal update is overridden.
 */
#include "game/scene/FixTransform.h"

#include "engine/core/Transform.h"

void FixPosition::OnCreate() { position = GetTransform().Position(); }
void FixPosition::OnLateUpdate() { GetTransform().SetPosition(position); }
void FixPosition::ChangeFixedPosition(const glm::vec3& newPosition) {
  position = newPosition;
  GetTransform().SetPosition(position);
}

void FixRotation::OnCreate() { rotation = GetTransform().Rotation(); }
void FixRotation::OnLateUpdate() { GetTransform().SetRotation(rotation); }
