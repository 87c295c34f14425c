#pragma once
// The economy: unit prices, level earnings and which levels pay the level-complete bonus.
// Inputs are 32-bit, results 64-bit; levels are 0-based indices (shown as index + 1).
#include <array>
#include <cstdint>

class GameFormula {
 public:
  // Shown level numbers that do not pay the level-complete bonus.
  static constexpr std::array<int32_t, 6> noBonusLevel{1, 3, 4, 6, 8, 9};

  static int64_t GetBaseUnitPrice(int32_t n);
  static int64_t GetMultiplerUnitPrice(int32_t gameLevel);
  static int64_t GetUnitPrice(int32_t boughtUnit, int32_t gameLevel);
  static int64_t Earning(int32_t gameLevel, bool x10);
  static bool HasBonus(int32_t gameLevel);
};
