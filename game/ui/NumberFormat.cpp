/*
 * Divides by thousands until at most six digits remain, then prints one truncated decimal.
 */
#include "game/ui/NumberFormat.h"

#include <fmt/format.h>

namespace NumberFormat {

std::string Abbreviate(int64_t num) {
  if (num < 1000) return fmt::format("{}", num);
  int k = 0;
  int64_t cur = 0;
  // 1234567 ends with cur 1234 and k 2: "1.2M".
  do {
    cur = num;
    num = cur / 1000;
    ++k;
  } while (cur > 999999);
  return fmt::format("{}.{}{}", cur / 1000, (cur % 1000) / 100, abbreviationSuffix[k]);
}

}  // namespace NumberFormat
