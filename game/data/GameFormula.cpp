#include "game/data/GameFormula.h"

#include <algorithm>

namespace {
// x^4 in 64 bits; past level index ~55000 it wraps (defined, in unsigned) instead of overflowing.
int64_t Pow4(int64_t x) {
  const auto u = static_cast<uint64_t>(x);
  return static_cast<int64_t>(u * u * u * u);
}
}  // namespace

int64_t GameFormula::GetBaseUnitPrice(int32_t n) {
  if (n == 0) return 2;
  // 32-bit arithmetic as the price table was tuned with; past ~16.7M purchases it wraps (done in
  // unsigned to keep the wrap defined).
  const auto base = static_cast<int32_t>(static_cast<uint32_t>(n) * 128u + 32u);
  return base;
}

int64_t GameFormula::GetMultiplerUnitPrice(int32_t gameLevel) {
  const int64_t s = static_cast<int64_t>(gameLevel) + 1;
  if (s < 6) return 1;
  if (s < 8) return 5;
  if (s <= 10) return 16;
  return Pow4(static_cast<int64_t>(gameLevel) - 5) / 16;
}

int64_t GameFormula::GetUnitPrice(int32_t boughtUnit, int32_t gameLevel) {
  return GetBaseUnitPrice(boughtUnit) * GetMultiplerUnitPrice(gameLevel);
}

int64_t GameFormula::Earning(int32_t gameLevel, bool x10) {
  int64_t b;
  if (gameLevel <= 1) b = 1;
  else if (gameLevel <= 4) b = 2;
  else if (gameLevel <= 6) b = 3;
  else if (gameLevel <= 9) b = 4;
  else b = static_cast<int64_t>(gameLevel) - 5;
  const int64_t c = x10 ? 400 : 40;
  return static_cast<int64_t>(static_cast<uint64_t>(c) * static_cast<uint64_t>(Pow4(b)));
}

bool GameFormula::HasBonus(int32_t gameLevel) {
  const int64_t shown = static_cast<int64_t>(gameLevel) + 1;
  return std::find(noBonusLevel.begin(), noBonusLevel.end(), shown) == noBonusLevel.end();
}
