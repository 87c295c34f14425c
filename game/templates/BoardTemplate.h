#pragma once
// A champion board of 15 slots: three rows of five, slots 0-4 the back row and 10-14 the front
// row nearest the opponent. The enemy board mirrors the player's across the field (z = 0).
#include <glm/glm.hpp>

#include "engine/core/ObjectTemplate.h"

class MergeChamp;
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

class BoardTemplate {
 public:
  static constexpr float kColumnSpacing = 1.3f;  // world units between columns
  static constexpr float kRowSpacing = 1.25f;    // world units between rows
  static constexpr float kFrontRowZ = 1.5f;      // distance of each front row from the field line

  // team: 0 player (towards -z), 1 enemy (towards +z).
  static engine::ObjectTemplate Make(int team);
  // Where a board's root goes so that its front row lies kFrontRowZ from the field line.
  static glm::vec3 RootPosition(int team);
  // Local position of slot i on a board of this team (relative to its root).
  static glm::vec3 SlotLocalPosition(int team, int index);
  static MergeChamp* Build(engine::SceneObject& root, int team);
  // The invisible plane a carried unit follows, under `root`; its collider.
  static engine::Component* AddDragPlane(engine::SceneObject& root);
};

// Puts the unit, board and slot builders into the template library (the name content uses for
// units is "Champion"; boards are "PlayerBoard" and "EnemyBoard") and routes unit and slot sounds
// and board haptics to the engine's audio and haptics. Safe to call more than once.
void RegisterBoardTemplates();
