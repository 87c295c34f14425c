#include "game/tools/LevelGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/data/BoardPositioning.h"
#include "game/data/BoardShape.h"
#include "game/data/GameDatabase.h"

namespace {

using Unit = BoardPositioning::Entry;

// Splits `count` level-1 units into as few units as `slots` allow (largest first), then splits
// the largest into two of the level below `spread` times while slots are left.
std::vector<int> Decompose(int count, int slots, int familyLevels, int spread) {
  std::vector<int> levels;
  while (count > 0 && static_cast<int>(levels.size()) < slots) {
    int level = 1;
    while (level < familyLevels && (1 << level) <= count) ++level;
    levels.push_back(level);
    count -= 1 << (level - 1);
  }
  for (int n = 0; n < spread && static_cast<int>(levels.size()) < slots && !levels.empty() && levels[0] > 1; ++n) {
    const int level = levels[0] - 1;
    levels.erase(levels.begin());
    levels.insert(std::upper_bound(levels.begin(), levels.end(), level, std::greater<>()), 2, level);
  }
  return levels;
}

struct Trial {
  BalanceBot::LevelReport report;
  BalanceBot::Economy economy;
};

// Mixes of melee and ranged the levels cycle through, so that boards differ in kind, not only in size.
constexpr std::array<double, 5> kRangedShares = {0.3, 0.4, 0.25, 0.5, 0.35};

}  // namespace

int LevelGenerator::Strength(const std::string& board) {
  int total = 0;
  for (const Unit& u : BoardPositioning::ParseAnyFamily(board).slots)
    if (u.level) total += 1 << (u.level - 1);
  return total;
}

std::string LevelGenerator::EnemyBoard(int strength, double rangedShare, int spread, int familyLevels) {
  strength = std::max(strength, 1);
  // At least one melee unit: a board of ranged units alone stands still far back.
  const int ranged = std::min(strength - 1, static_cast<int>(std::lround(strength * rangedShare)));
  const int melee = strength - ranged;
  std::vector<Unit> slots(BoardShape::kSlotCount);
  // Melee take the front and middle rows, ranged the back row.
  const auto meleeLevels = Decompose(melee, 2 * BoardShape::kColumns, familyLevels, spread);
  const auto rangedLevels = Decompose(ranged, BoardShape::kColumns, familyLevels, 0);
  size_t m = 0, r = 0;
  for (int slot : BoardShape::slotOrderDown)
    if (BoardShape::Row(slot) > 0 && m < meleeLevels.size()) slots[static_cast<size_t>(slot)] = {0, meleeLevels[m++]};
  for (int slot : BoardShape::slotOrderUp)
    if (BoardShape::Row(slot) == 0 && r < rangedLevels.size()) slots[static_cast<size_t>(slot)] = {1, rangedLevels[r++]};
  return BoardPositioning::Format(slots);
}

LevelGenerator::Result LevelGenerator::Generate(engine::Engine& e, const Options& options) {
  Result result;
  GameDatabase* db = GameDatabase::Instance();
  if (!db || db->glds.empty()) return result;
  std::vector<std::string>& glds = db->glds;
  const int32_t keep = std::clamp<int32_t>(options.keepFirst, 1, static_cast<int32_t>(glds.size()));
  glds.resize(static_cast<size_t>(std::max(options.levelCount, keep)), glds[static_cast<size_t>(keep - 1)]);
  result.report.environments = static_cast<int>(db->environments.size());

  BalanceBot::PrepareStore(e);
  int previous = Strength(glds[static_cast<size_t>(keep - 1)]);
  int retried = 0;  // hard levels made so far

  for (int32_t level = 0; level < static_cast<int32_t>(glds.size()); ++level) {
    const auto slot = static_cast<size_t>(level);
    // Each level from the economy of a player who won every earlier level at once, as
    // `simulate` plays it.
    const BalanceBot::Economy economy = BalanceBot::EconomyBefore(level);
    if (level < keep) {
      BalanceBot::Economy played = economy;
      result.report.levels.push_back(BalanceBot::PlayLevel(e, level, played, {}));
      continue;
    }
    double share = kRangedShares[static_cast<size_t>(level) % kRangedShares.size()];
    // Every block of ten levels holds the same ten shapes, so blocks compare by strength alone.
    int spread = (level / 5) % 2;
    auto play = [&](int strength, int tries) {
      glds[slot] = EnemyBoard(strength, share, spread);
      Trial t{{}, economy};
      BalanceBot::Options o;
      o.maxTries = tries;
      t.report = BalanceBot::PlayLevel(e, level, t.economy, o);
      return t;
    };
    // The bot that only buys, from the full bot's economy (as `simulate` plays a level) and from
    // the economy of a player who never merged, beats the board and, for a margin, one a unit stronger.
    const BalanceBot::Economy neverMerged = BalanceBot::EconomyBefore(level, 12, false);
    const bool buyOnlyMustWin = level < options.buyOnlyWinsUntil;
    auto buyOnlyOk = [&](int strength) {
      if (!buyOnlyMustWin) return true;
      BalanceBot::Options o;
      o.mergeAndArrange = false;
      o.maxTries = 1;
      for (int s : {strength, strength + 1}) {
        glds[slot] = EnemyBoard(s, share, spread);
        for (BalanceBot::Economy eco : {economy, neverMerged})
          if (!BalanceBot::PlayLevel(e, level, eco, o).won) return false;
      }
      return true;
    };
    const bool checkLength = level >= 4;
    auto lengthOk = [&](const Trial& t) {
      return !checkLength ||
             (t.report.fightSeconds >= options.shortestFight && t.report.fightSeconds <= options.longestFight);
    };

    // The strongest board the bot beats on its first try: grow the bracket, then halve it.
    auto firstTryLimit = [&] {
      int lo = 0, hi = std::max(previous + 2, previous * 5 / 4);
      while (play(hi, 1).report.won) {
        lo = hi;
        hi = hi * 3 / 2 + 1;
      }
      if (lo == 0) {
        const int probe = std::max(1, previous * 4 / 5);
        if (probe < hi) (play(probe, 1).report.won ? lo : hi) = probe;
      }
      while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (play(mid, 1).report.won ? lo : hi) = mid;
      }
      return std::max(lo, 1);
    };
    if (level == options.buyOnlyWinsUntil) {
      // The level where merging starts to matter: of its own mix and melee alone (the strongest
      // split zero to two times), the first shape that, at the gentle margin, the full bot beats
      // at once and a player who never merged loses within the tries.
      const std::pair<double, int> own{share, spread};
      bool found = false;
      for (const auto& [sh, sp] : {own, std::pair{0.0, 0}, std::pair{0.0, 1}, std::pair{0.0, 2}}) {
        share = sh, spread = sp;
        const int s = std::max(1, firstTryLimit() * 4 / 5);
        const Trial t = play(s, 1);
        BalanceBot::Economy eco = neverMerged;
        BalanceBot::Options o;
        o.mergeAndArrange = false;
        if ((found = t.report.won && lengthOk(t) && !BalanceBot::PlayLevel(e, level, eco, o).won)) break;
      }
      if (!found) {
        std::tie(share, spread) = own;
        engine::Log::Warning(fmt::format("level generator: level {}: the bot that only buys wins it", level + 1));
      }
    }
    const int beatable = firstTryLimit();

    std::optional<Trial> chosen;
    int chosenStrength = beatable;
    // Hard levels keep pace with the wanted share; one the search cannot make hard passes it on.
    const int sinceGentle = level - options.gentleUntil + 1;
    const bool hard = level >= options.gentleUntil && retried < options.hardShare * sinceGentle;
    if (hard) {
      // Just past the first-try limit: lost once, won by the third try with another formation
      // or the gold the loss paid.
      const int step = std::max(1, beatable / 50);
      for (int s = beatable + step; s <= beatable + 8 * step && !chosen; s += step) {
        Trial t = play(s, 3);
        if (t.report.won && t.report.tries >= 2 && lengthOk(t)) chosen = std::move(t), chosenStrength = s;
      }
    }
    if (!chosen) {
      // Gentle levels keep a margin; the others sit at the limit, stepping down until the fight
      // has a watchable length.
      int s = level < options.gentleUntil ? std::max(1, beatable * 4 / 5) : beatable;
      if (!buyOnlyOk(s)) {
        // Below the margin: the strongest board the buy-only bot still beats.
        int wonAt = 0, lostAt = s;
        while (lostAt - wonAt > 1) {
          const int mid = (wonAt + lostAt) / 2;
          (buyOnlyOk(mid) ? wonAt : lostAt) = mid;
        }
        s = std::max(wonAt, 1);
      }
      std::optional<Trial> fallback;
      for (int n = 0; n < 12 && !chosen; ++n) {
        Trial t = play(s, 1);
        if (t.report.won && lengthOk(t) && buyOnlyOk(s)) chosen = std::move(t), chosenStrength = s;
        else {
          if (t.report.won && !fallback) fallback = t, chosenStrength = s;
          const bool tooShort = t.report.won && t.report.fightSeconds < options.shortestFight;
          if (tooShort && s >= beatable) break;
          s = tooShort ? s + 1 : std::max(1, s - std::max(1, s / 25));
        }
      }
      if (!chosen && fallback) chosen = std::move(fallback);
      if (!chosen) chosen = play(chosenStrength = beatable, 5);
      if (!lengthOk(*chosen) || !chosen->report.won || !buyOnlyOk(chosenStrength))
        engine::Log::Warning(fmt::format("level generator: level {}: no board meets the targets (fight {:.1f} s)",
                                                           level + 1, chosen->report.fightSeconds));
    }
    glds[slot] = EnemyBoard(chosenStrength, share, spread);
    result.report.levels.push_back(chosen->report);
    if (!chosen->report.won) result.report.notWinnable.push_back(level);
    if (chosen->report.won && chosen->report.tries >= 2) ++retried;
    previous = chosenStrength;
  }
  result.glds = glds;
  return result;
}
