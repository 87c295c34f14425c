#pragma once
// The player's persistent state on the engine's preference store, one key per value.
#include <cstdint>
#include <string>

#include "game/data/LevelBonusState.h"

namespace engine {
class Engine;
}
class ChampionData;

class PlayerSave {
 public:
  // Store keys of this class.
  static constexpr const char* kIsInitOnce = "is_init_once";
  static constexpr const char* kCurrentGameLevel = "current_game_level";
  static constexpr const char* kCurrentBonusLevel = "current_bonus_level";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kTotalCoinEarned = "total_coin_earned";
  static constexpr const char* kBoughtMelee = "bought_melee";
  static constexpr const char* kBoughtRange = "bought_range";
  static constexpr const char* kPlayerBoard = "player_board";
  static constexpr const char* kHasMergedPrefix = "has_merged_";
  static constexpr const char* kBonusLevelStatePrefix = "bonus_level_state_";
  static constexpr const char* kLatestRateLevel = "latest_rate_level";
  static constexpr const char* kLatestNewEnvironment = "latest_new_environment";
  static constexpr const char* kPlayIntroRun = "play_intro_run";  // 1 once the intro run was played
  // One level-1 melee unit on slot 2.
  static constexpr const char* kDefaultPlayerBoard = "000000001000000000000000000000000000000000000";

  // First-launch defaults, then the two level-1 merged flags; once per launch after the first
  // scene loaded. InstallInitDefault hooks it to the engine's start-up.
  static void InitDefault();
  static void InstallInitDefault(engine::Engine& engine);
  // Broadcasts the current gold (COIN_CHANGE with an int64_t).
  static void InitGold();

  // While one lives, the setters that commit only mark the store; its end commits once. Values
  // that belong together (a purchase's gold, count and board) thus reach the disk together or not
  // at all. Scopes nest; the outermost commits.
  class CommitScope {
   public:
    CommitScope();
    ~CommitScope();
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;
  };

  static int32_t CurrentGameLevel();  // 0-based normal level index
  static void SetCurrentGameLevel(int32_t value);  // commits
  static int32_t CurrentBonusLevel();
  static void SetCurrentBonusLevel(int32_t value);  // commits
  // Stored values out of range read clamped, with one warning line naming the key: levels in
  // [0, INT32_MAX - 1], purchase counters in [1, INT32_MAX - 1], gold never negative.
  static int64_t Coin();  // never negative; a damaged value reads as 0
  // Clamps to 0, counts increases into TotalCoinEarned, notifies COIN_CHANGE.
  static void SetCoin(int64_t value);
  // Coin + amount, saturating at the 64-bit limits.
  static void AddCoin(int64_t amount);
  static int64_t TotalCoinEarned();
  static int32_t BoughtMelee();  // purchases counted from 1
  static void SetBoughtMelee(int32_t value);
  static int32_t BoughtRange();
  static void SetBoughtRange(int32_t value);
  static std::string PlayerBoard();  // board positioning string
  static void SetPlayerBoard(const std::string& value);  // commits
  static int32_t LatestRateLevel();  // shown level of the last rate popup; -1 = never
  static void SetLatestRateLevel(int32_t value);
  static int32_t LatestNewEnvironment();  // level index of the last new-environment popup
  static void SetLatestNewEnvironment(int32_t value);
  static int32_t PlayIntroRun();
  static void SetPlayIntroRun(int32_t value);  // commits

  static bool HasMergedChamp(const ChampionData& data);
  static void SetHasMergedChamp(const ChampionData& data, int32_t value);
  static LevelBonusState GetLevelBonusState(int32_t x);
  static void SetLevelBonusState(int32_t x, LevelBonusState value);  // commits

  // Highest melee level on the current level's enemy board, at least 1.
  static int32_t GetHighestMeleeLevel();

  static std::string HasMergedKey(const ChampionData& data);
  static std::string LevelBonusStateKey(int32_t x);

 private:
  static bool IsInitOnce();
  static bool HoldsProgress();
  static void SetIsInitOnce(bool value);
  static void SetTotalCoinEarned(int64_t value);
  static int64_t ReadAmount(const char* key);
  static void Commit();
};
