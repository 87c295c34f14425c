/*
 * Plays the normal level from saved state: the player's units come from the save, the enemy's from
 * the level list, and later board changes are written back. The tutorial check decides whether the
 * buy buttons follow the board's free slots. The fight and the opening of the result screens are
 * left to the base mode, which the overrides here extend.
 */
#include "game/gameplay/GPMerge.h"

#include <algorithm>

#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GameTutorial.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIManager.h"

std::string GPMerge::EnemyBoardFor(int32_t level) {
  GameDatabase* db = GameDB();
  if (!db || db->glds.empty()) return {};
  const int32_t count = static_cast<int32_t>(db->glds.size());
  // Clamping keeps the index inside the list: with 3 entries, level 7 gives entry 2 and a negative
  // level gives entry 0.
  return db->glds[static_cast<size_t>(std::clamp(level, 0, count - 1))];
}

void GPMerge::OnInitializationGame() {
  const int32_t level = Level();
  InitEnvironment();
  InitPlayerBoardFromSave();
  MergeChamp* player = playerBoard.Need(*this, "playerBoard");
  // Bound after the saved board is restored, so restoring cannot trigger a save.
  if (player) player->onBoardChange.Add(engine::Callable<void()>::Bind(this, &GPMerge::SavePlayerBoard));
  if (MergeChamp* enemy = enemyBoard.Need(*this, "enemyBoard")) {
    enemy->DeserializePositioning(isTest ? testGLD : EnemyBoardFor(level));
    enemy->SetActiveGround(false);
    // Level content, not the player's: it never answers the pointer, before or during the fight.
    enemy->SetEnabled(false);
  }
  GameTutorial* tut = tutorial.Get();
  // Runs once the enemy board is built, because the tutorial swaps the data of the units on it.
  if (!tut || !tut->CheckTutorial()) {
    if (player)
      player->onBoardChange.Add(engine::Callable<void()>::Bind(this, &GPMerge::OnPlayerBoardChangeCheckFull));
    CheckBoardFull();
  }
  if (player) player->playAppearSFX = true;
  if (UIManager* ui = UI()) {
    ui->Init();
    ui->SetLevelTitle(level + 1);
  }
  PlayerSave::InitGold();
}

void GPMerge::OnStartGame() {
  // A drag in progress is ended before the base reads the units out of the slots.
  if (MergeChamp* player = playerBoard.Need(*this, "playerBoard")) player->ForceEndDragging();
  GPMergeBase::OnStartGame();
}

void GPMerge::PopupWin() {
  GPMergeBase::PopupWin();
  const int32_t level = Level();
  // The base call only opens the screen; the earnings are filled in here.
  ShowWinEarning(level);
  AnalyticsManager::LogEventLevelPassed(level);
  AnalyticsManager::LogEventLevelEngage(level, 1);
}

void GPMerge::PopupLose() {
  GPMergeBase::PopupLose();
  const int32_t level = Level();
  AnalyticsManager::LogEventLevelFailed(level);
  AnalyticsManager::LogEventLevelEngage(level, 0);
}

void GPMerge::SavePlayerBoard() {
  if (MergeChamp* player = playerBoard.Need(*this, "playerBoard")) PlayerSave::SetPlayerBoard(player->SerializePositioning());
}

void GPMerge::InitPlayerBoardFromSave() {
  if (MergeChamp* player = playerBoard.Need(*this, "playerBoard")) player->DeserializePositioning(PlayerSave::PlayerBoard());
}
