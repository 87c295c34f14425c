#pragma once
// A champion board: its slots where the board's shape puts them (game/data/BoardShape.h), a
// drag plane and the board's haptics.
#include "engine/core/ObjectTemplate.h"
#include "game/data/ChampionOrigin.h"

class MergeChamp;
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

class BoardTemplate {
 public:
  // team: 0 player (towards -z), 1 enemy (towards +z).
  static engine::ObjectTemplate Make(ChampionOrigin::Team team);
  static MergeChamp* Build(engine::SceneObject& root, ChampionOrigin::Team team);
  // The invisible plane a carried unit follows, under `root`; its collider.
  static engine::Component* AddDragPlane(engine::SceneObject& root);
};

// Puts the unit, board and slot builders into the template library (the name content uses for
// units is "Champion"; boards are "PlayerBoard" and "EnemyBoard") and routes unit and slot sounds
// and board haptics to the engine's audio and haptics. Safe to call more than once.
void RegisterBoardTemplates();
