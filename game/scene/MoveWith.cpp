#include "game/scene/MoveWith.h"

#include "engine/core/SceneObject.h"
#include "game/framework/Wiring.h"

void MoveWith::OnCreate() {
  if (Wiring::IsSet(*this, target, "target")) offset = GetTransform().Position() - target->GetTransform().Position();
}

void MoveWith::OnLateUpdate() {
  if (engine::SceneObject* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position() + offset);
}
