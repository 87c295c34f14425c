/*
 * Passes the damage to a living target; null is ignored.
 */
#include "game/battle/DealDamageSingleTarget.h"

#include "game/battle/Champion.h"

void DealDamageSingleTarget::DealDamage(Champion* target, int damage) {
  if (target && target->state != Champion::State::DEAD) target->SufferDamage(damage);
}
