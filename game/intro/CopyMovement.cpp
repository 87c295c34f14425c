/*
 * Moves a body's local x towards its target's each frame and turns it by its world movement since
 * the frame before. A timed turn can take over the rotation while sideways copying goes on.
 * Without a target the frame update does nothing.
 */
#include "game/intro/CopyMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/framework/Utility.h"

void CopyMovement::OnCreate() { _positionLastFrame = GetTransform().Position(); }

void CopyMovement::OnUpdate() {
  if (!target.Need(*this, "target")) return;
  engine::Transform& t = GetTransform();
  if (copyPosition) {
    glm::vec3 p = t.LocalPosition();
    const float d = target->LocalPosition().x + offset - p.x;
    // Never past the target: the last step is what is left.
    const float step = std::min(horizontalMovementSpeed * engine::Time::deltaTime(), std::abs(d));
    // At speed 5 a 0.02 s frame allows a step of 0.1, so a gap of 0.04 is closed exactly.
    p.x = std::clamp(p.x + (d > 0 ? step : d < 0 ? -step : 0.f), -limit, limit);
    t.SetLocalPosition(p);
  }
  if (copyRotation) {
    Orbex::Utility::LookAtDirection(t, t.Position() - _positionLastFrame, rotateSpeed);
    _positionLastFrame = t.Position();
  }
}

void CopyMovement::KeepLocalRotation(const glm::vec3& rotate, float duration) {
  copyRotation = false;
  // Ends the earlier turn first, so two tweens never drive the same rotation.
  keepRotation_.Kill();
  engine::Ref<CopyMovement> self(this);
  keepRotation_ = engine::Tween::LocalRotate(&GetTransform(), rotate, duration).OnComplete([self] {
    if (self) self->copyRotation = true;
  });
}
