#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "game/data/GameDatabase.h"
#include "game/data/GameFormula.h"
#include "game/tools/BalanceBot.h"
#include "game/tools/LevelGenerator.h"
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

TEST(BalanceBot, FormationsMoveRangedUpOrMeleeStrengthToTheFlanks) {
  // Melee 3 and 1, ranged 1 and 2; rows are slots 0-4 (back), 5-9, 10-14 (front).
  struct Case {
    int formation;
    std::string back, middle, front;
  };
  for (const Case& c : {Case{0, "000101102000000", std::string(15, '0'), "000001003000000"},
                        Case{1, std::string(15, '0'), "000101102000000", "000001003000000"},
                        Case{2, "000101102000000", std::string(15, '0'), "003000000000001"},
                        Case{3, "000101102000000", std::string(15, '0'), "000001003000000"}}) {
    std::string board = "101003001102" + std::string(33, '0');
    BalanceBot::Arrange(board, c.formation);
    EXPECT_EQ(board.substr(0, 15), c.back) << "formation " << c.formation;
    EXPECT_EQ(board.substr(15, 15), c.middle) << "formation " << c.formation;
    EXPECT_EQ(board.substr(30, 15), c.front) << "formation " << c.formation;
  }
}

TEST(BalanceBot, SummaryCountsTheTargetsByShownLevel) {
  BalanceBot::Report r;
  r.environments = 2;
  auto add = [&](int32_t level, int tries, bool won, float seconds, int environment) {
    BalanceBot::LevelReport l;
    l.level = level, l.tries = tries, l.won = won, l.fightSeconds = seconds, l.environment = environment;
    l.unspent = 0.5;
    r.levels.push_back(l);
  };
  add(0, 1, true, 3, 0);    // level 1: short fights do not count before level 5
  add(3, 1, true, 2, 0);    // level 4
  add(4, 1, true, 9, 0);    // level 5: counts
  add(9, 2, true, 12, 0);   // level 10: a retry among the first ten
  add(10, 3, true, 31, 1);  // level 11: the first of the later levels
  add(11, 5, true, 20, 1);  // four or five tries are not "a second or third"
  add(12, 5, false, 8, 1);
  const BalanceBot::Summary s = r.Summarize();
  EXPECT_EQ(s.levels, 7);
  EXPECT_EQ(s.firstTen, 4);
  EXPECT_EQ(s.firstTenFirstTry, 3);
  EXPECT_EQ(s.fromEleven, 3);
  EXPECT_EQ(s.fromElevenRetried, 1);
  EXPECT_EQ(s.maxTries, 5);
  EXPECT_EQ(s.lost, 1);
  EXPECT_FLOAT_EQ(s.shortestFight, 8);
  EXPECT_FLOAT_EQ(s.longestFight, 31);
  EXPECT_EQ(s.environmentsReached, 2);
  EXPECT_DOUBLE_EQ(s.meanUnspent, 0.5);
  EXPECT_EQ(s.firstSeven, 3);  // levels 1, 4 and 5
  EXPECT_EQ(s.firstSevenFirstTry, 3);
  EXPECT_EQ(s.fromEight, 4);
  EXPECT_EQ(s.fromEightLost, 1);
}

TEST(BalanceBot, PlaysALevelTheSameWhateverRanBefore) {
  MainSceneHarness h;
  BalanceBot::PrepareStore(h.e);
  BalanceBot::Economy first = BalanceBot::StartEconomy();
  first.board = "000000000000000000000000000000000001002001000";
  first.gold = 0;
  BalanceBot::Economy second = first;
  const auto a = BalanceBot::PlayLevel(h.e, 6, first, {});
  h.e.GetTime().time = 54321.125;  // a long session: blow times lose precision this far out
  const auto b = BalanceBot::PlayLevel(h.e, 6, second, {});
  EXPECT_EQ(a.won, b.won);
  EXPECT_FLOAT_EQ(a.fightSeconds, b.fightSeconds);
  EXPECT_EQ(a.damageDealt, b.damageDealt);
}

// A retry spends what the loss paid; the share left unspent is of all the gold the level had.
TEST(BalanceBot, UnspentIsTheShareOfTheWholeLevelsGold) {
  MainSceneHarness h;
  BalanceBot::PrepareStore(h.e);
  BalanceBot::Economy eco = BalanceBot::StartEconomy();
  eco.gold = 200;
  BalanceBot::Options o;
  o.maxTries = 2;
  o.fightSeconds = 0.1f;  // both fights run out of time before a blow: lost, and no pay
  const auto r = BalanceBot::PlayLevel(h.e, 2, eco, o);
  ASSERT_EQ(r.tries, 2);
  ASSERT_EQ(r.damageDealt, 0);
  EXPECT_EQ(eco.gold, 40);  // one unit of 160 bought at the first try, nothing more
  EXPECT_DOUBLE_EQ(r.unspent, 40.0 / 200.0);

  // Fights that deal damage: the first loss's pay joins the level's gold. A level's first try
  // plays the same alone, which tells that pay.
  o.fightSeconds = 3;
  auto play = [&](int tries) {
    BalanceBot::Economy e = BalanceBot::StartEconomy();
    e.gold = 200;
    o.maxTries = tries;
    return BalanceBot::PlayLevel(h.e, 2, e, o);
  };
  const auto first = play(1);
  const auto both = play(2);
  const int64_t earning = GameFormula::Earning(2, false);
  const int64_t firstPay = earning * first.damageDealt / first.enemyHP;
  const int64_t lastPay = earning * both.damageDealt / both.enemyHP;
  ASSERT_FALSE(both.won);
  ASSERT_GT(firstPay, 0);
  EXPECT_DOUBLE_EQ(both.unspent,
                   static_cast<double>(both.goldAfter - lastPay) / static_cast<double>(200 + firstPay));
}

// The bot over every shipped level: the difficulty curve the level list is written for
// (LevelGenerator below rewrites it).
TEST(BalanceBot, ShippedLevelsMeetTheDifficultyTargets) {
  MainSceneHarness h;
  BalanceBot::Options o;
  o.levelCount = static_cast<int32_t>(GameDatabase::Instance()->glds.size());
  o.eachLevelAlone = true;  // as `simulate` plays them
  if (const char* n = std::getenv("MB_BOT_LEVELS")) o.levelCount = std::atoi(n);
  const auto report = BalanceBot::Run(h.e, o);
  const BalanceBot::Summary s = report.Summarize();
  SCOPED_TRACE(report.DescribeSummary());
  if (std::getenv("MB_BOT_LEVELS")) std::cout << report.Describe();
  EXPECT_GE(s.levels, 150);
  EXPECT_EQ(s.firstTenFirstTry, 10);
  EXPECT_EQ(s.lost, 0);
  EXPECT_LE(s.maxTries, 5);
  // About one level in four from level 11 needs a second or third try.
  EXPECT_GE(s.fromElevenRetried * 5, s.fromEleven);
  EXPECT_LE(s.fromElevenRetried * 3, s.fromEleven);
  EXPECT_GE(s.shortestFight, 8);
  EXPECT_LE(s.longestFight, 30);
  EXPECT_EQ(s.environmentsReached, s.environments);

  // The bot that only buys (never merges or arranges) on the same levels: it wins levels 1 to 7 at
  // the first try, and from level 8 on it loses a fair share, late levels too.
  o.mergeAndArrange = false;
  const auto buyOnly = BalanceBot::Run(h.e, o);
  const BalanceBot::Summary b = buyOnly.Summarize();
  SCOPED_TRACE("buy-only: " + buyOnly.DescribeSummary());
  if (std::getenv("MB_BOT_LEVELS")) std::cout << "buy-only:\n" << buyOnly.Describe();
  EXPECT_EQ(b.firstSevenFirstTry, 7);
  EXPECT_TRUE(std::any_of(buyOnly.notWinnable.begin(), buyOnly.notWinnable.end(),
                          [](int32_t l) { return l >= 7 && l < 15; }))
      << "the buy-only bot wins every level from 8 to 15";
  EXPECT_GE(b.fromEightLost * 10, b.fromEight);
  const auto lateLost = std::count_if(buyOnly.notWinnable.begin(), buyOnly.notWinnable.end(),
                                      [&](int32_t l) { return l >= o.levelCount / 2; });
  EXPECT_GE(lateLost * 20, o.levelCount) << "the buy-only bot wins almost every late level";
}

// Unseen (no poses, no ragdolls, no flashes, no bars turned to a camera) a fight ends exactly as a
// seen one: the same winner, length and gold, each side in an engine of its own.
TEST(BalanceBot, UnseenFightsEndExactlyAsSeenFightsDo) {
  BalanceBot::Options o;
  o.firstLevel = 10;  // a loss then a win; ranged units on both sides (shots start at a posed muzzle)
  o.levelCount = 2;
  o.maxTries = 1;
  o.eachLevelAlone = true;
  auto fight = [&](bool presenting) {
    MainSceneHarness h;
    o.presenting = presenting;
    std::string out;
    for (const auto& l : BalanceBot::Run(h.e, o).levels)
      out += fmt::format("{} {} {:.6f} {} {}/{}\n", l.level, l.won, l.fightSeconds, l.goldAfter, l.damageDealt, l.enemyHP);
    return out;
  };
  const std::string seen = fight(true);
  EXPECT_EQ(fight(false), seen);
}

// Merging and placing matter: a player who only ever buys wins levels 1 to 7, loses level 8 and
// falls behind after it (15 slots of level-1 units are all it can ever own).
TEST(BalanceBot, BuyingWithoutMergingLosesFromLevelEight) {
  MainSceneHarness h;
  BalanceBot::Options o;
  o.levelCount = 16;
  o.mergeAndArrange = false;
  const auto report = BalanceBot::Run(h.e, o);
  const BalanceBot::Summary s = report.Summarize();
  EXPECT_EQ(s.firstSevenFirstTry, 7) << report.Describe();
  ASSERT_FALSE(report.notWinnable.empty()) << report.Describe();
  EXPECT_EQ(report.notWinnable.front(), 7) << report.Describe();
  EXPECT_GE(s.fromEightLost * 2, s.fromEight) << report.Describe();
}

TEST(LevelGenerator, EnemyBoardsAreWorthTheirStrength) {
  struct Case {
    int strength;
    double rangedShare;
    std::string board;
  };
  const std::string none(15, '0');
  for (const Case& c : {
           // Melee strongest in the front middle, ranged in the back row.
           Case{7, 0.3, "000000102000000" + none + "000001003000000"},
           Case{1, 0.5, none + none + "000000001000000"},  // never ranged alone
           Case{3, 1.0, "000000102000000" + none + "000000001000000"},
       }) {
    EXPECT_EQ(LevelGenerator::EnemyBoard(c.strength, c.rangedShare), c.board) << c.strength;
    EXPECT_EQ(LevelGenerator::Strength(c.board), c.strength);
  }
  // Spread: the strongest melee split in two, twice (7 = 4 + 2 + 1 -> 2 + 2 + 2 + 1 -> 2 + 2 + 1 + 1 + 1).
  EXPECT_EQ(LevelGenerator::EnemyBoard(7, 0, 1), none + none + "001002002002000");
  EXPECT_EQ(LevelGenerator::EnemyBoard(7, 0, 2), none + none + "001002002001001");
  // Past the top level the rest goes to more units, the middle row after the front.
  const std::string big = LevelGenerator::EnemyBoard(5000, 0);
  EXPECT_EQ(big.substr(30, 15), "009012012010008");
  EXPECT_EQ(big.substr(15, 15), "000000004000000");
  EXPECT_EQ(LevelGenerator::Strength(big), 5000);
}

}  // namespace
