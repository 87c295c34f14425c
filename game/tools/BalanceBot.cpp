/*
 * Plays the levels with a fixed buying, merging and placing policy and measures how each one goes.
 * Run clears the store, then hands an Economy to PlayLevel level after level. PlayLevel shops,
 * arranges, saves the result, loads the main scene and steps the engine until the fight ends or
 * its time is up. Shop, MergeAll and Arrange share one form, the board string: they parse it into
 * slots, change the slots and format it back. Summarize then folds the level reports into the
 * counts that the texts print.
 */
#include "game/tools/BalanceBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "game/data/BoardPositioning.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/scenes/BuildList.h"

namespace {

constexpr int kSlots = BoardShape::kSlotCount;
constexpr float kStep = 1.f / 60.f;

using Unit = BoardPositioning::Entry;

// The bot writes only boards it can read back: any type digit, any two-digit level.
std::array<Unit, kSlots> Parse(const std::string& board) {
  // The copy checks no bounds, so parsed.slots must not hold more than kSlots entries. Slots it
  // does not fill stay at level 0, which means empty in this code.
  std::array<Unit, kSlots> out{};
  const auto parsed = BoardPositioning::ParseAnyFamily(board);
  std::copy(parsed.slots.begin(), parsed.slots.end(), out.begin());
  return out;
}

std::string Format(const std::array<Unit, kSlots>& units) {
  return BoardPositioning::Format({units.begin(), units.end()});
}

void SetTutorialDone(engine::Engine& e) {
  for (const char* key : {"tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit", "tut_first_merge"})
    e.Store().SetInt(key, 1);
}

}  // namespace

// Each merge raises the unit in slot a, empties slot b and restarts the scan, because the raised
// unit may now match one that was passed over. Four level 1 melee units become 2+1+1, then 2+2,
// then a single 3. The loop ends because every merge removes a unit.
void BalanceBot::MergeAll(std::string& board, int familyLevels) {
  auto units = Parse(board);
  for (bool merged = true; merged;) {
    merged = false;
    for (int a : BoardShape::slotOrderUp) {
      // Empty slots are skipped here, so the equal-level test below can never pair two of them. A
      // unit at familyLevels has no level to rise to.
      if (!units[a].level || units[a].level >= familyLevels) continue;
      for (int b : BoardShape::slotOrderUp) {
        if (b == a || units[b].level != units[a].level || units[b].type != units[a].type) continue;
        ++units[a].level;
        units[b] = {};
        merged = true;
        break;
      }
      if (merged) break;
    }
  }
  board = Format(units);
}

// Buys one unit per pass until the board is full or the gold is too short. Merging comes first in
// each pass, so it frees slots before one is looked for, and the board is already merged at either
// return.
void BalanceBot::Shop(std::string& board, int64_t& gold, int32_t& boughtMelee, int32_t& boughtRange, int32_t level,
                      int familyLevels, bool merge) {
  for (;;) {
    if (merge) MergeAll(board, familyLevels);
    auto units = Parse(board);
    int slot = -1;
    for (int i : BoardShape::slotOrderUp)
      if (!units[i].level) {
        slot = i;
        break;
      }
    // A full board ends the shopping even with gold left over; this is where unspent gold comes
    // from besides prices that are too high.
    if (slot < 0) return;
    const int64_t melee = GameFormula::GetUnitPrice(boughtMelee, level);
    const int64_t range = GameFormula::GetUnitPrice(boughtRange, level);
    // The cheaper kind; on a tie the kind the board has fewer of, melee first.
    int melees = 0, ranged = 0;
    // A unit of level n stands for 2^(n-1) bought ones, so a level 3 melee weighs 4 and three
    // level 1 ranged units weigh 3; at equal prices a ranged unit is bought next.
    for (const Unit& u : units)
      if (u.level) (u.type ? ranged : melees) += 1 << (u.level - 1);
    const bool buyRange = range < melee || (range == melee && ranged < melees);
    const int64_t price = buyRange ? range : melee;
    // This is the lower of the two prices, so when it is out of reach the other kind is too.
    if (price > gold) return;
    gold -= price;
    (buyRange ? boughtRange : boughtMelee) += 1;
    units[slot] = {buyRange ? 1 : 0, 1};
    board = Format(units);
  }
}

// Sorts the units, then gives each the first free slot in the order for its type. The sort decides
// who picks first and the order table decides the shape. Only positions change: no unit is added,
// lost or merged.
void BalanceBot::Arrange(std::string& board, int formation) {
  using Order = std::array<int, kSlots>;
  static constexpr Order kRangedBehindMelee = {7, 6, 8, 5, 9, 2, 1, 3, 0, 4, 12, 11, 13, 10, 14};
  static constexpr Order kMeleeOnFlanks = {10, 14, 11, 13, 12, 5, 9, 6, 8, 7, 0, 4, 1, 3, 2};
  // C++ keeps the sign of a remainder, so the second modulo brings negative numbers into range: -1
  // becomes 2, and 4 becomes 1.
  formation = ((formation % kFormations) + kFormations) % kFormations;
  const Order& meleeOrder = formation == 2 ? kMeleeOnFlanks : BoardShape::slotOrderDown;
  const Order& rangedOrder = formation == 1 ? kRangedBehindMelee : BoardShape::slotOrderUp;
  auto units = Parse(board);
  std::vector<Unit> list;
  for (const Unit& u : units)
    if (u.level) list.push_back(u);
  // Melee first so that ranged units never push them out of the front; strongest first within.
  std::stable_sort(list.begin(), list.end(), [](const Unit& a, const Unit& b) {
    // Units of equal type and level compare equal, and the stable sort leaves them in slot order,
    // so the same board gives the same result each time.
    return a.type != b.type ? a.type < b.type : a.level > b.level;
  });
  std::array<Unit, kSlots> out{};
  for (const Unit& u : list) {
    for (int slot : u.type == 0 ? meleeOrder : rangedOrder)
      if (!out[static_cast<size_t>(slot)].level) {
        out[static_cast<size_t>(slot)] = u;
        break;
      }
  }
  board = Format(out);
}

BalanceBot::Economy BalanceBot::StartEconomy() {
  Economy e;
  e.board = PlayerSave::kDefaultPlayerBoard;
  return e;
}

// Repeats what a winning run does for levels 0 to level-1: shop at that level's prices, arrange,
// take the full earning. The shopping for `level` itself is left to PlayLevel.
BalanceBot::Economy BalanceBot::EconomyBefore(int32_t level, int familyLevels, bool mergeAndArrange) {
  Economy e = StartEconomy();
  for (int32_t l = 0; l < level; ++l) {
    Shop(e.board, e.gold, e.boughtMelee, e.boughtRange, l, familyLevels, mergeAndArrange);
    if (mergeAndArrange) Arrange(e.board);
    e.gold += GameFormula::Earning(l, GameFormula::HasBonus(l));
  }
  return e;
}

void BalanceBot::PrepareStore(engine::Engine& e) {
  // DeleteAll has to run first, or it would wipe the tutorial flags again.
  e.Store().DeleteAll();
  SetTutorialDone(e);
}

BalanceBot::LevelReport BalanceBot::PlayLevel(engine::Engine& e, int32_t level, Economy& eco, const Options& options) {
  LevelReport lr;
  lr.level = level;
  lr.goldBefore = eco.gold;
  if (const GameDatabase* db = GameDatabase::Instance(); db && !db->environments.empty())
    lr.environment = db->EnvironmentIndexFor(level);
  // Nothing is seen when no context renders: fights leave out what only shows.
  const auto* render = e.FindSystem<engine::RenderSystem>();
  // Keeps the presenting flag as it was before the change below and puts it back on whichever way
  // the function is left.
  struct Restore {
    engine::Engine& e;
    bool v;
    ~Restore() { e.SetPresenting(v); }
  } restore{e, e.Presenting()};
  e.SetPresenting(options.presenting || (render && render->HasContext()));
  // Its own seed a level, so a fight never depends on what the engine played before.
  engine::Random::Global().Seed(0x5eed0000u + static_cast<uint64_t>(level));
  // The level's gold: what the bot had at the first try and what its lost tries paid. Counting only
  // the last try's shopping would call a retried level's small loss pay "unspent" after the first
  // try spent the rest.
  int64_t available = eco.gold;
  for (int attempt = 0; attempt < options.maxTries && !lr.won; ++attempt) {
    Shop(eco.board, eco.gold, eco.boughtMelee, eco.boughtRange, level, 12, options.mergeAndArrange);
    // The try number picks the formation, so five tries use 0, 1, 2, 0, 1.
    if (options.mergeAndArrange) Arrange(eco.board, attempt);
    // Overwritten at each try, so the last one stands. With 100 gold and 20 left the share is 0.2;
    // if that fight pays 30 and the next shopping leaves 13, it is 13/130 = 0.1.
    lr.unspent = available > 0 ? static_cast<double>(eco.gold) / static_cast<double>(available) : 0;
    PlayerSave::SetCurrentGameLevel(level);
    PlayerSave::SetLatestNewEnvironment(level);  // no popup in the way
    PlayerSave::SetPlayerBoard(eco.board);
    PlayerSave::SetCoin(eco.gold);
    PlayerSave::SetBoughtMelee(eco.boughtMelee);
    PlayerSave::SetBoughtRange(eco.boughtRange);
    // Every fight starts on the same clock (blow times are floats, physics steps have a phase),
    // so a level plays the same whatever was played before it.
    engine::TimeState& clock = e.GetTime();
    clock.time = clock.fixedTime = clock.realTime = 0;
    e.Scenes().LoadSceneNow(game::kMainScene);
    // These three steps (0.05 s) come before the mode is looked up and the fight is started, and
    // are not part of the fight time.
    for (int i = 0; i < 3; ++i) e.Step(kStep);
    GPMerge* mode = e.FindFirst<GPMerge>();
    // Without a GPMerge the try is not counted and the level is reported as not won.
    if (!mode) break;
    lr.enemy = mode->enemyBoard ? mode->enemyBoard->SerializePositioning() : "";
    if (auto* ex = GPExecutor::Instance()) ex->StartGame();
    float t = 0;
    // Running out of time leaves FightEnded false, which the test below treats as a loss.
    for (; t < options.fightSeconds && !mode->FightEnded(); t += kStep) e.Step(kStep);
    ++lr.tries;
    lr.fightSeconds = t;
    lr.board = eco.board;
    lr.enemyHP = mode->TotalEnemyHP();
    lr.damageDealt = mode->DamageDealt();
    if (mode->FightEnded() && mode->PlayerWon()) {
      lr.won = true;
      eco.gold += GameFormula::Earning(level, GameFormula::HasBonus(level));
    } else {
      // A loss pays the plain earning, without bonus, by the share of enemy hit points removed:
      // 200 gold with 300 of 1000 dealt pays 60. Multiplying first matters, since 300/1000 alone
      // is 0 in whole numbers. The two max calls prevent negative pay and a division by zero.
      const int64_t pay = GameFormula::Earning(level, false) * std::max<int64_t>(lr.damageDealt, 0) /
                          std::max<int64_t>(lr.enemyHP, 1);
      eco.gold += pay;
      available += pay;
    }
  }
  lr.goldAfter = eco.gold;
  return lr;
}

BalanceBot::Report BalanceBot::Run(engine::Engine& e, const Options& options) {
  Report report;
  if (const GameDatabase* db = GameDatabase::Instance()) report.environments = static_cast<int>(db->environments.size());
  PrepareStore(e);
  Economy eco = StartEconomy();
  for (int32_t level = options.firstLevel; level < options.firstLevel + options.levelCount; ++level) {
    if (options.eachLevelAlone) eco = EconomyBefore(level);
    LevelReport lr = PlayLevel(e, level, eco, options);
    if (!lr.won) report.notWinnable.push_back(level);
    report.levels.push_back(std::move(lr));
  }
  return report;
}

// LevelReport::level counts from 0 while Targets uses shown numbers, which is why the limits below
// differ by one: level < 8 - 1 covers shown levels 1 to 7, and level < 10 covers 1 to 10.
BalanceBot::Summary BalanceBot::Report::Summarize() const {
  Summary s;
  s.environments = environments;
  std::set<int> reached;
  bool anyFight = false;
  for (const LevelReport& l : levels) {
    ++s.levels;
    reached.insert(l.environment);
    s.maxTries = std::max(s.maxTries, l.tries);
    s.lost += l.won ? 0 : 1;
    s.meanUnspent += l.unspent;
    if (l.level < Targets::kBuyOnlyLosesFrom - 1) {
      ++s.firstSeven;
      s.firstSevenFirstTry += l.won && l.tries == 1;
    } else {
      ++s.fromEight;
      s.fromEightLost += l.won ? 0 : 1;
    }
    if (l.level < Targets::kFirstTryUpTo) {
      ++s.firstTen;
      s.firstTenFirstTry += l.won && l.tries == 1;
    } else {
      ++s.fromEleven;
      // A win at the fourth try or later counts in fromEleven but not here.
      s.fromElevenRetried += l.won && (l.tries == 2 || l.tries == 3);
    }
    if (l.level >= Targets::kFightsFrom - 1) {
      // The first fight seeds both figures; a minimum taken from the initial 0 would stay 0.
      s.shortestFight = anyFight ? std::min(s.shortestFight, l.fightSeconds) : l.fightSeconds;
      s.longestFight = anyFight ? std::max(s.longestFight, l.fightSeconds) : l.fightSeconds;
      anyFight = true;
    }
  }
  s.environmentsReached = static_cast<int>(reached.size());
  if (s.levels) s.meanUnspent /= s.levels;
  return s;
}

// The level numbers in this text are written out while the counts follow Targets, so a change to
// Targets needs the same change here.
std::string BalanceBot::Report::DescribeSummary() const {
  const Summary s = Summarize();
  return fmt::format(
      "{} levels; levels 1-10 won on the first try: {}/{}; from level 11 won on the second or third try: "
      "{}/{} ({:.0f}%); most tries: {}; not won: {}; fights from level 5: {:.1f} to {:.1f} s; "
      "environments reached: {}/{}; gold left unspent: {:.0f}% on average; levels 1-7 won on the first try: "
      "{}/{}; from level 8 not won: {}/{}\n",
      s.levels, s.firstTenFirstTry, s.firstTen, s.fromElevenRetried, s.fromEleven,
      s.fromEleven ? 100.0 * s.fromElevenRetried / s.fromEleven : 0.0, s.maxTries, s.lost, s.shortestFight,
      s.longestFight, s.environmentsReached, s.environments, 100 * s.meanUnspent, s.firstSevenFirstTry,
      s.firstSeven, s.fromEightLost, s.fromEight);
}

std::string BalanceBot::Report::Describe() const {
  std::string out;
  for (const LevelReport& l : levels)
    out += fmt::format(
        "level {:>3}: {} after {} {}, fight {:>5.1f} s, gold {:>13} -> {:<13} unspent {:>3.0f}%, dealt {:>9}/{:<9} "
        "board {} vs {}\n",
        l.level + 1, l.won ? "won " : "LOST", l.tries, l.tries == 1 ? "try " : "tries", l.fightSeconds, l.goldBefore,
        l.goldAfter, 100 * l.unspent, l.damageDealt, l.enemyHP, l.board, l.enemy);
  if (notWinnable.empty()) {
    out += "every level was won\n";
  } else {
    out += "not winnable within the tries (shown level numbers):";
    for (int32_t l : notWinnable) out += fmt::format(" {}", l + 1);
    out += "\n";
  }
  out += DescribeSummary();
  return out;
}
