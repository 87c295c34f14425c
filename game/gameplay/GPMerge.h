#pragma once
// The normal-level merge battle: restores the player's board from the save and saves it after
// every change, builds the enemy board from the level list, runs the tutorial check, sets up the
// HUD and fills the result screens with the level's earnings and the outcome's analytics.
#include <string>

#include "game/gameplay/GPMergeBase.h"

class GPMerge : public GPMergeBase {
 public:
  bool isTest = false;  // the enemy board comes from testGLD instead of the level list
  std::string testGLD;  // board positioning string used in test mode

  void OnInitializationGame() override;
  void OnStartGame() override;
  void PopupWin() override;
  void PopupLose() override;

  // The level-list entry fought at level index `level` (past the end: the last entry).
  static std::string EnemyBoardFor(int32_t level);

 private:
  void SavePlayerBoard();
  void InitPlayerBoardFromSave();
  void OnPlayerBoardChangeCheckFull() { CheckBoardFull(); }
};
