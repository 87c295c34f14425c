#pragma once
// The bonus level: a board of level-1 melee units laid out by the bonus map, one drawn path that
// merges into a single unit, and a fight against a fixed enemy line that starts by itself as soon
// as the merge is done. Optionally one-hit: the first enemy blow fells the whole player team.
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/gameplay/GPMergeBase.h"

class MergeDraw;

class GPMergeDraw : public GPMergeBase {
 public:
  bool isOneHit = false;
  engine::ObjectTemplate tutorialTemplate;    // the drawing hint of the first bonus level
  engine::ObjectTemplate playerDefaultBoard;  // MergeDraw + MergeChamp + MergeDrawBonus
  engine::ObjectTemplate enemyDefaultBoard;   // MergeDraw + MergeChamp, slots laid out

  void OnInitializationGame() override;
  void OnStartGame() override;
  void PopupWin() override;
  void PopupLose() override;

  MergeDraw* DrawBoard() const { return drawBoard.Get(); }
  MergeDraw* EnemyDrawBoard() const { return enemyDrawBoard.Get(); }
  engine::SceneObject* Tutorial() const { return tutorialObj.Get(); }

 private:
  void OnFirstEnemyAttack(Champion* attacker);

  engine::Ref<MergeDraw> drawBoard, enemyDrawBoard;
  engine::Ref<engine::SceneObject> tutorialObj;
};
