#pragma once
// A unit family: its board code, names and its levels in upgrade order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"

class ChampionData;

class ChampionOrigin : public engine::DataAsset {
 public:
  enum class Type : int32_t { Melee = 0, Range = 1 };
  enum class Team : int32_t { Player = 0, Enemy = 1 };

  std::string uid;           // one character: the decimal digit of atkType
  std::string unique_name;   // internal name
  std::string display_name;  // inventory tab name
  Type atkType = Type::Melee;
  ChampionData* init_champion = nullptr;    // the first level (= upgradeTree[0])
  std::vector<ChampionData*> upgradeTree;   // entry n is level n + 1
};
