#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

#include "game/data/GameFormula.h"
#include "game/tools/BalanceBot.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(BalanceBot, ShopsWithAllItsGoldAndMergesGreedily) {
  std::string board = PlayerSave::kDefaultPlayerBoard;  // one level-1 melee on slot 2
  int64_t gold = 160 + 160 + 288;
  int32_t melee = 1, range = 1;
  BalanceBot::Shop(board, gold, melee, range, 0);
  // Ranged 160 (the kind it has less of on a tie), melee 160 (merges into a level 2), then
  // ranged 288 (merges too).
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(melee, 2);
  EXPECT_EQ(range, 3);
  EXPECT_EQ(board, "000102002000000000000000000000000000000000000");
  std::string full(45, '0');
  for (int i = 0; i < 15; ++i) full.replace(static_cast<size_t>(3 * i), 3, i % 2 ? "112" : "012");
  gold = 1'000'000;
  BalanceBot::Shop(full, gold, melee, range, 0);
  EXPECT_EQ(gold, 1'000'000);  // top-level units never merge: nothing to buy on a full board
}

TEST(BalanceBot, ArrangesMeleeInFrontStrongestFirst) {
  std::string board = "101003001102" + std::string(33, '0');
  BalanceBot::Arrange(board);
  EXPECT_EQ(board.substr(30, 15), "000001003000000");  // front row: strongest melee in the middle
  EXPECT_EQ(board.substr(0, 15), "000101102000000");   // ranged in the back row
}

TEST(BalanceBot, WinsTheFirstLevels) {
  MainSceneHarness h;
  BalanceBot::Options o;
  o.levelCount = 5;
  const auto report = BalanceBot::Run(h.e, o);
  EXPECT_TRUE(report.notWinnable.empty()) << report.Describe();
}

// The outcome is compared: fights of one engine still differ by a frame or two from run to run.
TEST(BalanceBot, FightsWithoutPosesEndAsPosedFightsDo) {
  MainSceneHarness h;
  BalanceBot::Options o;
  o.levelCount = 5;  // ranged units on both sides: shots start at a posed muzzle
  o.maxTries = 1;
  auto fight = [&](bool poses) {
    o.poses = poses;
    std::string out;
    for (const auto& l : BalanceBot::Run(h.e, o).levels)
      out += fmt::format("{} {} {}/{}\n", l.level, l.won, l.damageDealt, l.enemyHP);
    return out;
  };
  const std::string posed = fight(true);
  EXPECT_EQ(fight(false), posed);
}

// The whole balance pass over the shipped levels; slow, run on demand:
//   test_game --gtest_also_run_disabled_tests --gtest_filter=BalanceBot.DISABLED_*
TEST(BalanceBot, DISABLED_EveryShippedLevelIsWinnable) {
  MainSceneHarness h;
  BalanceBot::Options o;
  if (const char* n = std::getenv("MB_BOT_LEVELS")) o.levelCount = std::atoi(n);
  const auto report = BalanceBot::Run(h.e, o);
  std::cout << report.Describe();
  EXPECT_TRUE(report.notWinnable.empty());
}

}  // namespace
