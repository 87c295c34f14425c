#pragma once
// The battle unit. On a board it is a passive piece that is dragged, dropped and merged; in a
// fight the battle mode activates it and drives its state machine every frame through the
// operations below. It plays its animations and reports blows, shots, damage and death.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/framework/Wiring.h"

class ChampionData;
class ChampionAnimEvent;
class AnimParams;
class HitEffect;
class ToonOutlineControl;
class Projectile;
class UnitSound;

namespace engine {
class SceneObject;
class WorldBar;
class TextLabel3D;
}  // namespace engine

class Champion : public engine::Behaviour {
 public:
  enum class State : int32_t { DISABLE = 0, IDLE = 1, SEEKING = 2, ATTACKING = 3, DEAD = 4 };
  static constexpr int anim_attack_count = 3;  // attack animation variants
  static constexpr float kRotateSpeed = 5.f;   // turn rate towards the target (LookAtDirection)

  // Parameter ids of the unit animation controllers, hashed once.
  struct AnimIds {
    int isMoving, attackStyle, attack, victory, dead, drag, land;
  };
  static const AnimIds& Anim();

  // Inspector-set (by the unit template).
  ChampionData* soData = nullptr;        // this level's data (owned by the asset registry)
  Required<AnimParams> animator;      // the model's animation parameters
  Required<ChampionAnimEvent> animEvent;
  Required<engine::WorldBar> hpBar;   // hit-point bar; its object is shown and hidden
  Optional<engine::TextLabel3D> levelLabel;  // the level over the unit; test fixtures leave it empty
  Optional<engine::SceneObject> weaponOnBack;
  Optional<engine::SceneObject> weaponOnHand;
  Required<HitEffect> hitVfx;  // flashes on its own at each blow
  Required<ToonOutlineControl> outline;
  Required<UnitSound> attackSFX, appearSFX, deadSFX;
  bool doFacingTarget = true;
  bool enableColliderBodyOnActive = true;
  Required<engine::Component> controller;  // the body capsule (a character controller)
  engine::ObjectTemplate projectileTemplate;  // empty for units that do not shoot
  Optional<engine::SceneObject> projectileSpawnPoint;  // a shooter's muzzle; others fire from their own position

  // Battle state.
  int currHP = 0;  // may go below zero
  int teamID = 0;  // 0 player side, 1 enemy side
  engine::Ref<Champion> target;
  State state = State::IDLE;
  float lastBlowTime = 0;  // game seconds of the last blow
  std::vector<engine::Ref<Projectile>> projectilePool;
  int attackStyle = 0;  // blows dealt so far; picks the attack variant

  engine::Event<Champion*> onDoAttack;
  engine::Event<Champion*> onFireProjectile;
  engine::Event<Champion*, int> onSufferDamage;
  engine::Event<Champion*> onDead;
  engine::Event<Champion*> onActivate;

  // Queries.
  int Level() const;
  bool CanUpgrade() const;  // true at the top of the family: no further upgrade
  float HPRatio() const;
  static bool IsSameOriginAndLevel(const Champion* a, const Champion* b);
  bool IsTargetInRange() const;
  // Pool size for a projectile that lingers `disposingTime` seconds at this attack speed.
  static constexpr int kMaxProjectilePool = 256;
  static int ProjectilePoolSize(float disposingTime, float atkSpeed);

  // State changes.
  void Activate();
  void Stop();
  void Seek();
  void StartAttack();
  void Die();
  void SetTarget(Champion* t);
  void FindTargetInList(const std::vector<Champion*>& opponents);

  // Actions.
  void DoMove();
  void DoFacing();
  void DealBlow();
  void DoAttack();
  void FireProjectile();
  float SufferDamage(int amount);
  void DanceVictory();
  Projectile* GetProjectileFromPool();

  // Board presentation.
  void DoDrag(bool status);
  void DoLand();
  void SetActiveOutline(bool status);
  void SetActiveHPBar(bool status);
  void SetActiveLevelLabel(bool status);
  void PlayAppearSFX();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void TargetIsDead(Champion* p);
  void StopWatchingTarget();
  void SetWeaponOnBack();
  void SetWeaponOnHand();
  void SetHPBarColor(int teamId);
  void SetLevelLabel(int x);

  // The last turn towards the target: a unit that already faces a still target gets the same
  // inputs every frame, and the same inputs give the same rotation without the quaternion work.
  struct FacingMemo {
    bool valid = false;
    glm::quat from{1, 0, 0, 0};
    glm::vec3 direction{0};
    float factor = 0;
    glm::quat to{1, 0, 0, 0};
  };
  FacingMemo facing_;
};
