#include "game/data/GameFormula.h"

#include <algorithm>
#include <climits>

namespace {
// Products saturate at the 64-bit maximum: prices and earnings only grow, so a damaged level or
// counter gives a huge value, never a wrapped or negative one. Inputs here are never negative.
int64_t SatMul(int64_t a, int64_t b) {
  int64_t out;
  return __builtin_mul_overflow(a, b, &out) ? INT64_MAX : out;
}
int64_t Pow4(int64_t x) {
  const int64_t sq = SatMul(x, x);
  return SatMul(sq, sq);
}
}  // namespace

int64_t GameFormula::GetBaseUnitPrice(int32_t n) {
  // Counters count from 1; a damaged negative one prices as the first purchase.
  if (n < 0) n = 1;
  if (n == 0) return 2;
  // In 64 bits: past ~16.7M purchases 32 bits would wrap to a negative price.
  return static_cast<int64_t>(n) * 128 + 32;
}

int64_t GameFormula::GetMultiplerUnitPrice(int32_t gameLevel) {
  const int64_t s = static_cast<int64_t>(gameLevel) + 1;
  if (s < 6) return 1;
  if (s < 8) return 5;
  if (s <= 10) return 16;
  const int64_t p = Pow4(static_cast<int64_t>(gameLevel) - 5);
  return p == INT64_MAX ? INT64_MAX : p / 16;
}

int64_t GameFormula::GetUnitPrice(int32_t boughtUnit, int32_t gameLevel) {
  return SatMul(GetBaseUnitPrice(boughtUnit), GetMultiplerUnitPrice(gameLevel));
}

int64_t GameFormula::Earning(int32_t gameLevel, bool x10) {
  int64_t b;
  if (gameLevel <= 1) b = 1;
  else if (gameLevel <= 4) b = 2;
  else if (gameLevel <= 6) b = 3;
  else if (gameLevel <= 9) b = 4;
  else b = static_cast<int64_t>(gameLevel) - 5;
  const int64_t c = x10 ? 400 : 40;
  return SatMul(c, Pow4(b));
}

bool GameFormula::HasBonus(int32_t gameLevel) {
  const int64_t shown = static_cast<int64_t>(gameLevel) + 1;
  return std::find(noBonusLevel.begin(), noBonusLevel.end(), shown) == noBonusLevel.end();
}
