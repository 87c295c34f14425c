/*
 * Lets an enemy be slapped into the runner's group and die at the portal. A slap plays its effects
 * at once, then after a delay parents the enemy to the runner and glides it to a random
 * whole-numbered local offset. The first portal contact latches death, and the model is hidden
 * later.
 */
#include "game/intro/EnemyRunner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/intro/PlayerRunner.h"
#include "game/intro/TransformPortal.h"

namespace {
// Whole numbers, halves to even (the default rounding mode).
float RandomWhole(float a, float b) { return std::nearbyint(engine::Random::Global().Range(a, b)); }
}  // namespace

void EnemyRunner::BeSlappedBy(PlayerRunner* runner) {
  slapped_ = true;
  if (anim.Need(*this, "anim")) anim->SetTrigger(kBeSlapped);
  if (hitVFX.Need(*this, "hitVFX")) hitVFX->Play();
  if (hitSFX.Need(*this, "hitSFX")) hitSFX->Play();
  engine::Ref<EnemyRunner> self(this);
  engine::Ref<PlayerRunner> by(runner);
  // A second slap picks a new place: the earlier chase gives way.
  chase_.Kill();
  chase_ = engine::Tween::DelayedCall(
               delayChaseAfterBeSlapped,
               [self, by] {
                 if (!self || !by) return;
                 engine::Transform& t = self->GetTransform();
                 t.SetParent(&by->GetTransform(), true);
                 const glm::vec3 lo = self->minChaseBound, hi = self->maxChaseBound;
                 // For z from -3 to -1, a draw of -2.4 gives -2, and so does -1.5, since halves go
                 // to the even number.
                 self->chaseOffset_ = {RandomWhole(lo.x, hi.x), RandomWhole(lo.y, hi.y), RandomWhole(lo.z, hi.z)};
                 // Reuses the handle of the delay that just fired, so a further slap can also stop
                 // this glide.
                 self->chase_ = engine::Tween::LocalMove(&t, self->chaseOffset_, self->moveToChasePositionDuration);
               },
               /*realTime=*/true)
               .SetLink(&GetSceneObject());
}

void EnemyRunner::OnTriggerEnter(engine::Collider& other) {
  if (dead_ || !other.GetSceneObject().GetComponent<TransformPortal>()) return;
  dead_ = true;
  if (deadVFX.Need(*this, "deadVFX")) deadVFX->Play();
  engine::Ref<engine::SceneObject> m = model;
  engine::Tween::DelayedCall(deadDelayHideModel, [m] {
    if (m) m->SetActive(false);
  }).SetLink(&GetSceneObject());
}
