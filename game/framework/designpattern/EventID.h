#pragma once
// Topics of the event observer. Only COIN_CHANGE is used (payload: the new gold, int64_t).
#include <cstdint>

namespace DesignPattern {

enum class EventID : int32_t {
  NONE = 0,
  START_GAME = 1,
  BUY_PRODUCT_SUCCESS = 2,
  RESTORE_PURCHASE_SUCCESS = 3,
  NEXT_LEVEL = 4,
  HIT_OBSTACLE = 5,
  COLLECT_STH = 6,
  COLLECT_ATTACK = 7,
  COLLECT_ENERGY = 8,
  COLLECT_COIN = 9,
  COLLECT_KEY = 10,
  COLLECT_MEAT = 11,
  START_ENDING = 12,
  REVIVE = 13,
  BEAT_THEM = 14,
  DEAD_ON_ROAD = 15,
  DEAD_ON_ENDING = 16,
  EVOLVE_ON_ENDING_STAGE = 17,
  FIGHT_ON_ENDING_STAGE = 18,
  COIN_CHANGE = 19,
  PET_STATE_CHANGE = 20,
  SKIN_STATE_CHANGE = 21,
  UPGRADE = 22,
  CHANGE_SKIN = 23,
};

}  // namespace DesignPattern
