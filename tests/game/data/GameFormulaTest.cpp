/*
 * Pins the price, earning and bonus formulas to known values. A unit's price is the base price for
 * the purchase count times the level's multiplier, so the parts are checked alone and together.
 * The last case shows that extreme inputs stop at the 64-bit maximum.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/GameFormula.h"

namespace {

TEST(GameFormulaTest, Prices) {
  EXPECT_EQ(GameFormula::GetBaseUnitPrice(0), 2);
  EXPECT_EQ(GameFormula::GetBaseUnitPrice(1), 160);
  EXPECT_EQ(GameFormula::GetBaseUnitPrice(5), 672);
  // From the first purchase on, the base price is 128 * bought + 32. Three bought at level 9 cost
  // 416 * 16 = 6656.
  struct Case {
    int32_t bought, level;
    int64_t price;
  } cases[] = {{1, 0, 160}, {2, 0, 288}, {1, 5, 800}, {3, 9, 6656}, {1, 10, 6240}, {5, 20, 2126208}};
  for (const auto& c : cases)
    EXPECT_EQ(GameFormula::GetUnitPrice(c.bought, c.level), c.price) << c.bought << " at " << c.level;

  const std::vector<int64_t> multiplier{1, 1, 1, 1, 1, 5, 5, 16, 16, 16, 39, 81, 150, 256, 410, 625};
  for (int32_t l = 0; l < static_cast<int32_t>(multiplier.size()); ++l)
    EXPECT_EQ(GameFormula::GetMultiplerUnitPrice(l), multiplier[static_cast<size_t>(l)]) << l;
}

TEST(GameFormulaTest, EarningsAndBonus) {
  const std::vector<int64_t> plain{40, 40, 640, 640, 640, 3240, 3240, 10240, 10240, 10240, 25000, 51840, 96040, 163840};
  for (int32_t l = 0; l < static_cast<int32_t>(plain.size()); ++l)
    EXPECT_EQ(GameFormula::Earning(l, false), plain[static_cast<size_t>(l)]) << l;
  // The bonus flag multiplies the earning by ten: 40 becomes 400. From level 9 on the plain value
  // is 40 * (level - 5)^4, so level 10 gives 25000.
  EXPECT_EQ(GameFormula::Earning(0, true), 400);
  EXPECT_EQ(GameFormula::Earning(10, true), 250000);
  // 64-bit results where 32 bits would overflow.
  EXPECT_EQ(GameFormula::Earning(305, true), 400LL * 300 * 300 * 300 * 300);

  const std::vector<bool> bonus{false, true, false, false, true, false, true, false, false, true, true, true};
  for (int32_t l = 0; l < static_cast<int32_t>(bonus.size()); ++l)
    EXPECT_EQ(GameFormula::HasBonus(l), bonus[static_cast<size_t>(l)]) << l;
}

TEST(GameFormulaTest, FarLevelsAndCountersSaturateInsteadOfWrapping) {
  struct Case {
    int32_t bought, level;
  } cases[] = {{INT32_MAX, 0}, {20'000'000, 3}, {1, 60'000}, {INT32_MAX, INT32_MAX - 1}, {-5, 0}};
  for (const auto& c : cases) {
    const int64_t price = GameFormula::GetUnitPrice(c.bought, c.level);
    EXPECT_GT(price, 0) << c.bought << " at " << c.level;
    // This also holds for the count of -5, which must cost at least 160, the price at count 1.
    EXPECT_GE(price, GameFormula::GetUnitPrice(1, c.level)) << "more purchases never cost less";
  }
  EXPECT_EQ(GameFormula::GetUnitPrice(INT32_MAX, INT32_MAX - 1), INT64_MAX);
  EXPECT_EQ(GameFormula::Earning(INT32_MAX - 1, true), INT64_MAX);
  // The result, 2,560,000,032, is past the 32-bit maximum of 2,147,483,647.
  EXPECT_EQ(GameFormula::GetBaseUnitPrice(20'000'000), 20'000'000LL * 128 + 32);
}

}  // namespace
