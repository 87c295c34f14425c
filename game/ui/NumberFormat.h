#pragma once
// The short form of large numbers used by every gold, price, hit-point and damage label:
// 1234 -> "1.2K", 1999999 -> "1.9M". One decimal, truncated; values under 1000 (negatives
// included) print in plain decimal.
#include <cstdint>
#include <string>

namespace NumberFormat {

// Suffix for thousands to the power k at index k; index 0 is never used.
inline constexpr char abbreviationSuffix[] = "\0KMBTQSX-";

std::string Abbreviate(int64_t num);

}  // namespace NumberFormat
