/*
 * Drives the level's game mode and moves between levels. On start it finds the mode, hands it the
 * level data and initialises it; after that each frame runs the mode's check only while the mode
 * reports itself started. Going on to a level writes it to the save and then loads the scene,
 * where the mode reads it back.
 */
#include "game/gameplay/GPExecutor.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/framework/Wiring.h"

GameDatabase* GPExecutor::gameDB() const { return GameDatabase::Instance(); }

void GPExecutor::OnStart() {
  // The builder sets the mode; a mode on the same object is the fallback.
  if (!gameplay) gameplay = GetComponent<GPBase>();
  if (!gameplay.Need(*this, "gameplay")) return;
  // The level data goes in before the hook, so the mode can use it while it initialises.
  gameplay->LoadGPData(defaultGLD);
  gameplay->OnInitializationGame();
  onInitializationDone.Invoke();
}

void GPExecutor::OnUpdate() {
  if (!gameplay || !gameplay->IsGameStared()) return;
  engine::Engine::Current().KeepAwake();  // the fight moves every frame: no resting at a low rate
  gameplay->CheckGameLogic();
}

void GPExecutor::StartGame() {
  if (gameplay) gameplay->OnStartGame();
  onStartGame.Invoke();
  AnalyticsManager::LogEventLevelStart(PlayerSave::CurrentGameLevel());
}

int GPExecutor::ActiveSceneIndex() {
  engine::Scene* s = engine::Engine::Current().Scenes().ActiveScene();
  // Without an active scene the result is -1, which Replay takes as nothing to reload.
  return s ? s->BuildIndex() : -1;
}

void GPExecutor::Replay() {
  const int index = ActiveSceneIndex();
  if (index >= 0) engine::Engine::Current().Scenes().LoadScene(index);
}

void GPExecutor::AdvanceLevel() {
  if (levelAdvanced) return;
  levelAdvanced = true;
  PlayerSave::SetCurrentGameLevel(PlayerSave::CurrentGameLevel() + 1);
}

void GPExecutor::NextLevel() {
  // With level 4 saved, a payout that already called AdvanceLevel has left 5 and this call changes
  // nothing; otherwise the step is made here. Clearing the flag afterwards lets the following
  // level advance again.
  AdvanceLevel();
  levelAdvanced = false;
  AnalyticsManager::LogEventLevelEngagePassed(PlayerSave::CurrentGameLevel());
  engine::Engine::Current().Scenes().LoadScene(gameplaySceneIndex);
}

void GPExecutor::PlayNormalLevel() { PlayLevel(PlayerSave::CurrentGameLevel()); }

void GPExecutor::PlayLevel(int32_t x) {
  PlayerSave::SetCurrentGameLevel(x);
  engine::Engine::Current().Scenes().LoadScene(gameplaySceneIndex);
}

void GPExecutor::PlayBonusLevel() { engine::Engine::Current().Scenes().LoadScene(bonusLevelSceneIndex); }

bool GPExecutor::IsNormalMode() const { return ActiveSceneIndex() == gameplaySceneIndex; }

bool GPExecutor::IsBonusMode() const { return ActiveSceneIndex() == bonusLevelSceneIndex; }
