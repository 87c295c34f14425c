/*
 * Runs one shot from launch to its return to the pool. Init fixes the start and aim, then Move is
 * called once a frame until it returns 1 or more; hurting the target and ending the flight are
 * left to the caller through DoDamage and Dispose. Dispose hides the model and starts a timer,
 * during which Move returns 0. When the timer ends the object is deactivated, ready for another
 * Init.
 */
#include "game/battle/Projectile.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Champion.h"
#include "game/battle/IDealDamage.h"
#include "game/battle/ITrajectory.h"
#include "game/battle/TrajectoryMath.h"
#include "game/battle/UnitSound.h"
#include "game/data/ChampionData.h"

IDealDamage* Projectile::DealDamage() const { return dealDamage.Get(); }
ITrajectory* Projectile::Trajectory() const { return trajectory.Get(); }
void Projectile::SetTrajectory(ITrajectory* t) { trajectory = t; }

void Projectile::OnCreate() {
  // Looks on the object only when nothing was assigned earlier, so a part set beforehand is kept.
  if (!dealDamage) dealDamage = GetComponent<IDealDamage>();
  if (!trajectory) trajectory = GetComponent<ITrajectory>();
}

void Projectile::OnEnable() {
  if (auto* t = trailVFX.Get(); t && engine::Presenting()) t->Play();
  if (auto* m = model.Get()) m->SetActive(true);
}

void Projectile::OnStart() {
  // Pooled under its unit; once in use it lives at the root so it no longer follows the unit.
  GetTransform().SetParent(nullptr, true);
}

void Projectile::Init(Champion* t, const ChampionData& cData) {
  damage = cData.damage;
  speed = cData.projectileMoveSpeed;
  target = t;
  destination = (t ? t->GetTransform().Position() : GetTransform().Position()) + offset;
  // The launch point is wherever the object stands now, so place it before calling Init.
  startPos = GetTransform().Position();
  progress = 0;
  // Comes last because a trajectory may read startPos and destination in its Init, as
  // TrajectoryArc does.
  if (auto* tr = trajectory.Get()) tr->Init(this);
}

float Projectile::Move() {
  if (diposing) return 0;
  // Once the target is dead or gone, the last aim point stays and the shot finishes its flight
  // there.
  if (Champion* t = target.Get(); t && t->state != Champion::State::DEAD)
    destination = t->GetTransform().Position() + offset;
  progress = TrajectoryMath::AdvanceProgress(progress, fixedFlyTime, flyTime, speed,
                                             glm::length(startPos - destination), engine::Time::deltaTime());
  if (auto* tr = trajectory.Get()) tr->DoMove(startPos, destination, progress);
  return progress;
}

void Projectile::DoDamage() {
  if (auto* d = dealDamage.Get()) d->DealDamage(target.Get(), damage);
}

void Projectile::Dispose() {
  diposing = true;
  if (auto* t = trailVFX.Get()) t->Stop(true);
  if (auto* i = impactVFX.Get(); i && engine::Presenting()) i->Play();
  if (auto* s = impactSFX.Get()) s->Play();
  if (auto* m = model.Get()) m->SetActive(false);
  // A repeated Dispose restarts the wait, so an older timer cannot deactivate the object early.
  if (returning) StopRoutine(returning);
  returning = StartRoutine(ReturnToPool(diposingTime));
}

engine::Routine Projectile::ReturnToPool(float seconds) {
  // Real time: the impact finishes even while the game is paused by a full-screen ad.
  co_await engine::RealSeconds(seconds);
  returning = {};
  // Cleared before the object goes inactive; otherwise Move would keep returning 0 on its next
  // use.
  diposing = false;
  GetSceneObject().SetActive(false);
}
