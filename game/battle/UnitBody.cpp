/*
 * Falls back to the transform when the controller is null, of another type or not active, since
 * the cast gives null for the first two.
 */
#include "game/battle/UnitBody.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/battle/Champion.h"

void UnitBody::Move(Champion& unit, engine::Component* controller, const glm::vec3& delta) {
  auto* cc = dynamic_cast<engine::CharacterController*>(controller);
  if (cc && cc->IsActiveAndEnabled())
    cc->Move(delta);
  else
    unit.GetTransform().Translate(delta);
}
