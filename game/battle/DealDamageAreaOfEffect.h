#pragma once
// An area hit: keeps its radius for content, but what it should strike is not decided yet, so
// it deals nothing.
#include "game/battle/IDealDamage.h"

class DealDamageAreaOfEffect : public IDealDamage {
 public:
  float radius = 1;  // world units

  void DealDamage(Champion* /*target*/, int /*damage*/) override {}
};
