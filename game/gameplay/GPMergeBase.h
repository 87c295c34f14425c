#pragma once
// The game mode of every merge battle: owns the player's and the enemy's boards, sets up the
// level's environment, turns both boards into teams when the fight starts, drives every unit each
// frame, flies the projectiles, decides when the fight is over and who won, and after a real-time
// pause opens the win or lose screen.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/Wiring.h"
#include "game/gameplay/GPBase.h"

class Champion;
class EnvironmentData;
class GameDatabase;
class GameTutorial;
class MergeChamp;
class Projectile;
class UIManager;
class UIResult;
class UnitSound;
namespace engine {
class ParticleSystem;
}

class GPMergeBase : public GPBase {
 public:
  // Delay between the end of the fight and the result screen, real seconds.
  static constexpr float kResultDelay = 4.f;

  Optional<GameTutorial> tutorial;  // empty: the normal game runs
  Required<MergeChamp> playerBoard, enemyBoard;
  std::vector<engine::Ref<Champion>> playerChamps, enemyChamps;  // living units of team 0 / team 1
  std::vector<engine::Ref<Champion>> allChamps;  // living units, player units first
  std::vector<engine::Ref<Projectile>> allProjectiles;  // in flight
  Optional<engine::ParticleSystem> confetti;  // played on a win
  Optional<UnitSound> oneshotAudio;           // plays the win or lose sound

  void OnInitializationGame() override;
  void OnStartGame() override;
  void CheckGameLogic() override;
  void OnEndGame() override;
  virtual void PopupWin();
  virtual void PopupLose();

  void ChangeEnvironment(const EnvironmentData& dat);
  engine::SceneObject* Environment() const { return environment.Get(); }

  // Read by the HUD, the dump and tools.
  int PlayerEmptySlotCount() const;
  int64_t TotalEnemyHP() const { return totalEnemyHP; }
  int64_t DamageDealt() const;
  bool FightEnded() const { return fightEnded; }
  bool PlayerWon() const { return playerWon; }
  static int64_t GetTotalHP(const std::vector<engine::Ref<Champion>>& champList);

 protected:
  static GameDatabase* GameDB();
  // The scene's HUD if there is one.
  static UIManager* UI();
  // The HUD's win or lose screen; an unset one is said once.
  static UIResult* ResultScreen(bool win);
  // The win screen shows the full earning of `level`, with its bonus where the level pays one.
  static void ShowWinEarning(int32_t level);
  void CheckBoardFull();
  void InitEnvironment();
  // The normal level index the mode plays (the save's, in the bonus scene too).
  static int32_t Level();
  void OnUpdate() override;

 private:
  void AddChampToList(Champion* champ, std::vector<engine::Ref<Champion>>& champList, int teamID);
  void RemoveChampFromList(Champion* champ);
  void OnFireProjectile(Champion* p);
  static void OnChampionDoAttack(Champion* p);
  void OnChampionDead(Champion* p);
  void StepProjectiles();

  int64_t totalEnemyHP = 0;    // enemy hit points when the fight started
  uint64_t rosterEdits_ = 0;   // units added to or taken from allChamps, ever
  bool updateAllUnit = false;  // next check puts every unit back to IDLE to choose again
  engine::Ref<engine::SceneObject> environment;
  bool fightStarted = false;  // once per scene: the teams are fixed at the first start
  bool fightEnded = false;
  bool playerWon = false;
};
