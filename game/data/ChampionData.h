#pragma once
// One level of a unit family: its stats, look and sounds.
#include <string>

#include "engine/core/AssetRegistry.h"
#include "engine/core/ObjectTemplate.h"

class ChampionOrigin;

class ChampionData : public engine::DataAsset {
 public:
  std::string unique_name;   // part of the save's has-merged key; unique across families
  std::string display_name;  // shown on the unit's card
  std::string icon;          // name of the card picture (made by the art code); may be empty
  std::string objectTemplateName;  // template-library name of the battle unit builder
  engine::ObjectTemplate objectTemplate;  // builds the battle unit of this level
  std::string attackSound, appearSound, deadSound;  // sound names; may be empty
  int damage = 10;                   // per blow or per projectile
  int hp = 100;                      // starting and maximum hit points
  float atkRange = 1;                // world units
  float atkSpeed = 100;              // attacks per 100 seconds; see atkCooldown
  float moveSpeed = 2;               // world units per second while seeking
  float projectileMoveSpeed = 1.5f;  // world units per second
  ChampionOrigin* origin = nullptr;       // owning family (owned by the asset registry)
  ChampionData* prevUpgrade = nullptr;    // null at the first level
  ChampionData* nextUpgrade = nullptr;    // null at the top level, where merging is refused

  // Look of the built unit, read by the unit template builder.
  float modelScale = 1;     // uniform scale of the figure, 0.5..3
  bool ragdoll = true;      // the unit falls as a ragdoll on death (else plays its death animation)
  int armourTier = 0;       // 0 (none) .. 4 (full plate and trim)
  std::string weapon;       // "sword", "axe", "hammer", "bow", "staff", ...

  // Least seconds between two blows.
  float atkCooldown() const { return 100.f / atkSpeed; }
};
