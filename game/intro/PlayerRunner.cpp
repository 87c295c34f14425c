/*
 * Turns hand contacts into slaps and plays the runner's transformation and flight. A hand's
 * trigger reports to the runner, which looks for an enemy behind the collider and, only if it
 * finds one, slaps it and plays that side's animation. The transformation sets its flag and first
 * effects at once and swaps the models after a delay.
 */
#include "game/intro/PlayerRunner.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/framework/AdvancedMotion.h"
#include "game/intro/EnemyRunner.h"

void PlayerRunner::SetTrigger(const char* name) {
  if (auto* a = Anim()) a->SetTrigger(name);
}

void PlayerRunner::SetAnimRun(bool status) {
  if (auto* a = Anim()) a->SetBool(kIsRun, status);
}

void PlayerRunner::OnUpdate() {
  // Slaps on the keyboard, to try the animations without enemies.
  if (engine::Input::GetKeyDown("a")) SetTrigger(kSlapLeft);
  if (engine::Input::GetKeyDown("d")) SetTrigger(kSlapRight);
}

bool PlayerRunner::Slap(engine::Collider* other) {
  engine::RigidBody* body = other ? other->AttachedRigidBody() : nullptr;
  // Searched on the rigid body's object, since the collider touched may sit on a child of the
  // enemy.
  EnemyRunner* enemy = body ? body->GetSceneObject().GetComponent<EnemyRunner>() : nullptr;
  if (!enemy) return false;
  // Must come before BeSlappedBy, which sets the flag: an enemy counts once, though a later slap
  // still restarts its chase.
  if (!enemy->WasSlapped()) ++slapCount_;
  enemy->BeSlappedBy(this);
  return true;
}

void PlayerRunner::OnTriggerLHand(engine::Collider* other) {
  if (Slap(other)) SetTrigger(kSlapLeft);
}

void PlayerRunner::OnTriggerRHand(engine::Collider* other) {
  if (Slap(other)) SetTrigger(kSlapRight);
}

void PlayerRunner::DoTransformation() {
  isTransformed = true;
  if (transformVFX.Need(*this, "transformVFX")) transformVFX->Play();
  if (transformSFX.Need(*this, "transformSFX")) transformSFX->Play();
  engine::Ref<PlayerRunner> self(this);
  engine::Tween::DelayedCall(kTransformDelay, [self] {
    // The runner may be gone when the delay ends; past this check each part is tested by itself,
    // so one missing reference does not stop the rest.
    if (!self) return;
    if (self->animBeforeTransform.Need(*self, "animBeforeTransform")) self->animBeforeTransform->GetSceneObject().SetActive(false);
    if (self->animAfterTransform.Need(*self, "animAfterTransform")) self->animAfterTransform->GetSceneObject().SetActive(true);
    if (self->model.Need(*self, "model")) engine::Tween::Rotate(self->model.Get(), glm::vec3(0, 180, 0), 1.f);
    if (self->transformHitFX.Need(*self, "transformHitFX")) self->transformHitFX->Play();
  }).SetLink(&GetSceneObject());
}

engine::Tween PlayerRunner::LaunchRocket(const glm::vec3& destination, float duration) {
  if (rocketTrailFX.Need(*this, "rocketTrailFX")) rocketTrailFX->Play();
  // Up in an arc and down onto the destination, like a rocket fired at it.
  return Orbex::AdvancedMotion::DoParabolaMotion(&GetTransform(), destination, kRocketArcHeight, duration);
}

void RunnerHand::OnTriggerEnter(engine::Collider& other) {
  if (!runner.Need(*this, "runner")) return;
  // Both hands slap alike; left decides only which animation trigger follows a hit.
  if (left)
    runner->OnTriggerLHand(&other);
  else
    runner->OnTriggerRHand(&other);
}
