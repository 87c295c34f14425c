#pragma once
// The bonus scene's boards: the player's draw board (slots laid out per bonus map at run time)
// and the enemy's line; and the numbered-cube test board of the tool scene.
#include <glm/glm.hpp>

#include "engine/core/ObjectTemplate.h"

class DrawBoardTemplate {
 public:
  static constexpr int kEnemySlots = 2;           // the enemy line
  static constexpr float kEnemySpacing = 1.6f;    // world units between enemy slots
  static constexpr float kEnemyLineZ = 8.f;       // the enemy line's distance up the field

  // MergeDraw + MergeChamp + MergeDrawBonus on one object; no slots until MergeDrawBonus::Init.
  static engine::ObjectTemplate MakePlayer();
  // MergeDraw + MergeChamp over kEnemySlots slots; deaf to the pointer.
  static engine::ObjectTemplate MakeEnemy();
  // A MergeCube of `columns` x `rows` slots with its drag plane and cube template.
  static engine::ObjectTemplate MakeCubeBoard(int columns, int rows, float spacing);
};
