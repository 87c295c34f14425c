/*
 * Keeps the projectile in proj for derived paths; an overriding Init calls this first.
 */
#include "game/battle/ITrajectory.h"

#include "game/battle/Projectile.h"

void ITrajectory::Init(Projectile* p) { proj = p; }
