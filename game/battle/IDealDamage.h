#pragma once
// How a projectile or a strike hurts its target; interchangeable on the object.
#include "engine/core/Behaviour.h"

class Champion;

class IDealDamage : public engine::Behaviour {
 public:
  virtual void DealDamage(Champion* target, int damage) = 0;
};
