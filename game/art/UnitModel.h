#pragma once
// The chunky low-poly unit figure, built from primitives on a skeleton of named parts that the
// unit animations move: Hips, Hips/Torso, Hips/Torso/Head, Hips/Torso/ArmL|ArmR, Hips/LegL|LegR,
// a weapon on the back and one in the right hand. Team colour, growing armour and trim by tier.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/ChampionOrigin.h"

namespace engine {
class SceneObject;
class MeshRenderer;
}  // namespace engine

// What a figure looks like.
struct UnitLook {
  ChampionOrigin::Team team = ChampionOrigin::Team::Player;
  int type = 0;           // 0 melee, 1 ranged
  int armourTier = 0;     // 0 none .. 4 full plate with gold trim
  std::string weapon = "club";
  float modelScale = 1;   // uniform size of the whole figure
  int level = 0;          // 1.. along the family's chain: a collar and rank studs; 0 none
};

// The parts of a built figure that the unit template wires up.
struct UnitParts {
  std::vector<engine::MeshRenderer*> renderers;  // every renderer of the figure, for flash and outline
  engine::SceneObject* weaponOnBack = nullptr;
  engine::SceneObject* weaponOnHand = nullptr;
  engine::SceneObject* muzzle = nullptr;  // where shots leave (tip of the hand weapon)
  float height = 1.4f;                    // world units, top of the head at scale 1
};

class UnitModel {
 public:
  // Builds the skeleton and meshes under `model` (which the animation controller sits on).
  static UnitParts Build(engine::SceneObject& model, const UnitLook& look);
  // Turns a built figure into a ragdoll: bodies, colliders and limb joints on the hips, torso,
  // head, arms and legs, in the given collision group and mask. Built on an inactive figure.
  static void AddRagdollBodies(engine::SceneObject& model, uint32_t group, uint32_t mask);
  // Whether this weapon shoots (bow, crossbow, sling, staff).
  static bool IsRangedWeapon(const std::string& weapon);
};
