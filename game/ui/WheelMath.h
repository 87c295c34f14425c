#pragma once
// The reward wheel's geometry: segment i is centred on arrow angle i x arc and covers the half-open
// range [i x arc - arc/2, i x arc + arc/2). Kept apart from the widget so the rule is testable.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace WheelMath {

// 360 / count as whole degrees (integer division), as a float; 0 for an empty wheel.
float SegmentArc(size_t count);
// The segment under an arrow at `angleDegrees` (any value; read modulo 360). Angles in the
// sliver a non-dividing count leaves past the last segment map to the last segment.
size_t SegmentAt(float angleDegrees, size_t count);
// The multiplier under the arrow; 1 for an empty list.
int64_t MultiplierAt(float angleDegrees, const std::vector<int64_t>& multipliers);
// Gold earned: earning x dealt / require, multiplied first and truncated; 0 when require is 0.
// The product is taken in 128 bits so large levels cannot overflow; saturates at the int64 range.
int64_t EarnedGold(int64_t earning, int64_t damageDealt, int64_t damageRequire);
// a x b saturated to the int64 range (claimed gold can be large on late levels).
int64_t SaturatingMul(int64_t a, int64_t b);

}  // namespace WheelMath
