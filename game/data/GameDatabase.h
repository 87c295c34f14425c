#pragma once
// The game database: levels, bonus levels, unit families, environments and presentation values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelBonusData.h"
#include "game/framework/SingletonAsset.h"

class GameDatabase : public SingletonAsset<GameDatabase> {
 public:
  std::vector<std::string> glds;                // enemy board string of each normal level index
  std::vector<LevelBonusData*> mapBonusData;    // bonus levels in order
  int mapBonusInterval = 5;                     // normal levels per bonus level
  int firstLevelUnlockBonus = 5;                // shown level from which the bonus browser opens
  std::vector<int> rateGameLevel;               // shown levels that open the rate popup
  glm::vec4 playerHPColor{0.2f, 0.85f, 0.3f, 1};  // RGBA
  glm::vec4 enemyHPColor{0.9f, 0.2f, 0.2f, 1};    // RGBA
  std::string winSound, loseSound;              // sound names
  std::vector<EnvironmentData*> environments;   // one per kLevelsPerEnvironment levels, cycling

  static constexpr int32_t kLevelsPerEnvironment = 10;  // a new environment every ten levels
  // The environment level index `level` plays in: blocks of ten, cycling; -1 without environments.
  int EnvironmentIndexFor(int32_t level) const {
    const int n = static_cast<int>(environments.size());
    if (n == 0) return -1;
    const int e = static_cast<int>((level / kLevelsPerEnvironment) % n);
    return e < 0 ? e + n : e;  // a negative saved level still picks an environment
  }
  // True on the first level of each block but the very first: where the new-environment popup shows.
  static bool OpensEnvironment(int32_t level) { return level != 0 && level % kLevelsPerEnvironment == 0; }
  // The map bonus level x plays (x mod the map count); null without maps.
  const LevelBonusData* BonusMapFor(int x) const {
    const int n = static_cast<int>(mapBonusData.size());
    if (n == 0) return nullptr;
    const int k = x % n;
    return mapBonusData[static_cast<size_t>(k < 0 ? k + n : k)];  // a damaged negative index still picks a map
  }
  // The same through the loaded database; null without one.
  static const LevelBonusData* FindBonusMap(int x) {
    const GameDatabase* db = Instance();
    return db ? db->BonusMapFor(x) : nullptr;
  }

  ChampionOrigin* GetChampionOrigin(ChampionOrigin::Type type, ChampionOrigin::Team team) const {
    return championOrigins[static_cast<size_t>(static_cast<int>(type) + static_cast<int>(team) * 2)];
  }
  // Index type + 2 * team: player melee, player ranged, enemy melee, enemy ranged.
  const std::array<ChampionOrigin*, 4>& ChampionOrigins() const { return championOrigins; }
  void SetChampionOrigins(const std::array<ChampionOrigin*, 4>& origins) { championOrigins = origins; }

 private:
  std::array<ChampionOrigin*, 4> championOrigins{};  // owned by the asset registry
};
