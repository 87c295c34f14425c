#pragma once
// State of one bonus level in the save.
#include <cstdint>

enum class LevelBonusState : int32_t { Lock = 0, UnlockByAds = 1, Play = 2 };
