#pragma once
// A pooled shot: flies from where it was launched to its target along its trajectory, homing on
// the target while it lives, and is handed back to its unit's pool a moment after it lands.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Wiring.h"

class Champion;
class ChampionData;
class IDealDamage;
class ITrajectory;
class UnitSound;

namespace engine {
class SceneObject;
class ParticleSystem;
}  // namespace engine

class Projectile : public engine::Behaviour {
 public:
  bool fixedFlyTime = false;  // fly for flyTime instead of at speed
  float flyTime = 1;          // seconds, with fixedFlyTime
  engine::Ref<Champion> target;
  int damage = 0;
  float speed = 3;            // world units per second; the shooter's projectileMoveSpeed at launch
  Optional<engine::SceneObject> model;           // the visible body
  Optional<engine::ParticleSystem> trailVFX;
  Optional<engine::ParticleSystem> impactVFX;
  Optional<UnitSound> impactSFX;                 // the landing's thud
  glm::vec3 offset{0, 1.2f, 0};  // added to the target's position to get the aim point
  float diposingTime = 0.5f;     // real seconds it lingers after landing; also sizes the pool
  glm::vec3 destination{0};      // current aim point, world
  glm::vec3 startPos{0};         // launch point, world

  void Init(Champion* t, const ChampionData& cData);
  // One frame of flight; the progress (>= 1: arrived). 0 while disposing.
  float Move();
  void DoDamage();
  void Dispose();

  float Progress() const { return progress; }
  bool IsDisposing() const { return diposing; }
  IDealDamage* DealDamage() const;
  ITrajectory* Trajectory() const;
  void SetTrajectory(ITrajectory* t);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  engine::Routine ReturnToPool(float seconds);

  engine::Ref<IDealDamage> dealDamage;
  engine::Ref<ITrajectory> trajectory;
  float progress = 0;
  bool diposing = false;
  engine::RoutineHandle returning;
};
