/*
 * Builds compound moves out of single-axis and scale tweens; a two-stage move starts its second
 * half from the completion callback of the first. The returned tween therefore stands for one part
 * of the move: for the hop and the breath it ends at the peak, after half of `duration`.
 */
#include "game/framework/AdvancedMotion.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Orbex {

using engine::Ease;
using engine::Tween;

Tween AdvancedMotion::DoParabolaMotion(engine::Transform* trans, const glm::vec3& destination, float height,
                                       float duration) {
  // Measured from the higher end, so the arc clears both: from y 1 to y 3 with height 2 it peaks
  // at 5.
  const float top = std::max(trans->Position().y, destination.y) + height;
  const float half = duration * 0.5f;
  const float downTo = destination.y;
  Tween::MoveY(trans, top, half).SetEase(Ease::OutQuad).OnComplete([trans, downTo, half] {
    Tween::MoveY(trans, downTo, half).SetEase(Ease::InQuad);
  });
  // X and Z run for the full duration while Y takes two halves, so the axes arrive together.
  Tween::MoveX(trans, destination.x, duration).SetEase(Ease::Linear);
  return Tween::MoveZ(trans, destination.z, duration).SetEase(Ease::Linear);
}

Tween AdvancedMotion::DoParabolaYMotion(engine::Transform* trans, float height, float duration) {
  const float ground = trans->Position().y;
  const float half = duration * 0.5f;
  return Tween::MoveY(trans, ground + height, half).SetEase(Ease::OutQuad).OnComplete([trans, ground, half] {
    Tween::MoveY(trans, ground, half).SetEase(Ease::InQuad);
  });
}

Tween AdvancedMotion::DoArcMotion(engine::Transform* trans, const glm::vec3& destination, float duration) {
  Tween::MoveX(trans, destination.x, duration).SetEase(Ease::OutQuad);
  Tween::MoveZ(trans, destination.z, duration).SetEase(Ease::OutQuad);
  return Tween::MoveY(trans, destination.y, duration).SetEase(Ease::InQuad);
}

Tween AdvancedMotion::DoBreath(engine::Transform* trans, const glm::vec3& targetValue, float duration) {
  // Read before the tween starts, because by the time the callback runs the scale has become
  // `targetValue`.
  const glm::vec3 rest = trans->LocalScale();
  const float half = duration * 0.5f;
  return Tween::Scale(trans, targetValue, half).SetEase(Ease::OutQuad).OnComplete([trans, rest, half] {
    Tween::Scale(trans, rest, half).SetEase(Ease::InQuad);
  });
}

}  // namespace Orbex
