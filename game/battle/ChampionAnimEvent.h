#pragma once
// Relay on a unit's animated model: the attack clips call these at their hit, release, start
// and end frames, and the unit listens to the events.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class ChampionAnimEvent : public engine::Behaviour {
 public:
  engine::Event<> onDoAttack;        // hit frame of a strike
  engine::Event<> onFireProjectile;  // release frame of a shot
  engine::Event<> onStartAttackAnim;
  engine::Event<> onEndAttackAnim;

  void DoAttack() { onDoAttack.Invoke(); }
  void FireProjectile() { onFireProjectile.Invoke(); }
  void OnStartAttackAnimation() { onStartAttackAnim.Invoke(); }
  void OnEndAttackAnimation() { onEndAttackAnim.Invoke(); }
};
