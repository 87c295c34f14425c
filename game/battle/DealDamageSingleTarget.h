#pragma once
// Hurts the one target, unless it is already dead.
#include "game/battle/IDealDamage.h"

class DealDamageSingleTarget : public IDealDamage {
 public:
  void DealDamage(Champion* target, int damage) override;
};
