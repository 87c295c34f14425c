/*
 * Adds the offset measured at creation to the target's position; with no target at creation,
 * offset stays as it was set.
 */
#include "game/scene/MoveWith.h"

#include "engine/core/SceneObject.h"
#include "game/framework/Wiring.h"

void MoveWith::OnCreate() {
  if (target.Need(*this, "target")) offset = GetTransform().Position() - target->GetTransform().Position();
}

void MoveWith::OnLateUpdate() {
  if (engine::SceneObject* t = target.Need(*this, "target")) GetTransform().SetPosition(t->GetTransform().Position() + offset);
}
