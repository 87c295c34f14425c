/*
 * Turns an arrow angle into a segment index and the multiplier listed for it, and computes gold
 * products in 128 bits, clamping each to the int64 range before it is returned.
 */
#include "game/ui/WheelMath.h"

#include <cmath>
#include <limits>

namespace WheelMath {

namespace {
__extension__ typedef __int128 Wide;

int64_t Saturate(Wide v) {
  constexpr auto hi = std::numeric_limits<int64_t>::max();
  constexpr auto lo = std::numeric_limits<int64_t>::min();
  if (v > hi) return hi;
  if (v < lo) return lo;
  return static_cast<int64_t>(v);
}
}  // namespace

float SegmentArc(size_t count) { return count ? static_cast<float>(360 / static_cast<int>(count)) : 0.f; }

size_t SegmentAt(float angleDegrees, size_t count) {
  if (count == 0) return 0;
  const float arc = SegmentArc(count);
  const float half = arc * 0.5f;
  // Bring the arrow into [0, 360) first, as its rotation reads.
  float a = std::fmod(angleDegrees, 360.f);
  if (a < 0) a += 360.f;
  // Half a segment is added so that segment 0 straddles zero: with 8 segments (arc 45), 350
  // becomes 12.5 and lands in 0, while 22.5 becomes 45 and lands in 1.
  const float b = std::fmod(a + half + 360.f, 360.f);
  size_t index = static_cast<size_t>(std::floor(b / arc));
  // With 7 segments the arc is 51, so 333 gives 358.5 / 51, floored to 7 and clamped to 6.
  return index < count ? index : count - 1;
}

int64_t MultiplierAt(float angleDegrees, const std::vector<int64_t>& multipliers) {
  if (multipliers.empty()) return 1;
  return multipliers[SegmentAt(angleDegrees, multipliers.size())];
}

int64_t EarnedGold(int64_t earning, int64_t damageDealt, int64_t damageRequire) {
  if (damageRequire == 0) return 0;
  return Saturate(static_cast<Wide>(earning) * damageDealt / damageRequire);
}

int64_t SaturatingMul(int64_t a, int64_t b) { return Saturate(static_cast<Wide>(a) * b); }

}  // namespace WheelMath
