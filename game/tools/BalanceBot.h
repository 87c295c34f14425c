#pragma once
// A headless player for balancing: it spends all its gold on units, merges greedily, puts its
// melee units in front, fights each level in the real main scene and takes the plain earning.
// After a loss it tries another formation, as a player would rethink the placement.
// It reports, level by level, how many tries a win took, how long the fights lasted and where the
// gold went, and sums that up against the difficulty targets of the level list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class BalanceBot {
 public:
  struct Options {
    int32_t firstLevel = 0;   // level index to start at (with a fresh economy)
    int32_t levelCount = 60;  // levels to play
    int maxTries = 5;         // fights per level before it counts as not winnable
    float fightSeconds = 120; // game seconds a fight may last before it counts as lost
    bool mergeAndArrange = true;  // false: the bot only buys (no merges, no formation)
    // Each level from EconomyBefore(level), as `simulate` plays them; otherwise the economy runs
    // on from level to level, the gold of lost fights included.
    bool eachLevelAlone = false;
    // Fought as a rendered game fights (bones posed, bodies falling, effects); off, what only
    // shows is left out (the same outcome, less work). A rendering engine always presents.
    bool presenting = false;
  };
  struct LevelReport {
    int32_t level = 0;      // level index
    int tries = 0;          // fights fought on it (the last one won, unless !won)
    bool won = false;
    int64_t goldBefore = 0;  // gold at the first try
    int64_t goldAfter = 0;   // gold after the last fight's reward
    double unspent = 0;      // share of the level's gold (at the first try, plus what lost tries paid) left unspent
    float fightSeconds = 0;  // game seconds of the last fight
    int environment = 0;     // environment entry the level shows
    std::string board;       // the bot's board at the last try
    std::string enemy;       // the level's enemy board
    int64_t enemyHP = 0;     // enemy hit points at the start of the last fight
    int64_t damageDealt = 0; // enemy hit points removed in the last fight
  };
  // The difficulty targets of the level list, in shown level numbers.
  struct Targets {
    static constexpr int kFirstTryUpTo = 10;      // levels 1 to this are won at the first try
    static constexpr int kMostTries = 5;          // no level needs more fights
    static constexpr int kFightsFrom = 5;         // from this level on, a fight lasts
    static constexpr float kShortestFight = 8;    // at least this many game seconds
    static constexpr float kLongestFight = 30;    // and at most this many
    static constexpr int kBuyOnlyLosesFrom = 8;   // the bot that only buys loses some levels from here
    // From level 11, about one level in four needs a second or third try: between these shares.
    static constexpr double kRetriedShareLow = 1.0 / 5, kRetriedShareHigh = 1.0 / 3;
  };
  // The figures the level list is tuned to (shown level numbers in the texts).
  struct Summary {
    int levels = 0;
    int firstTenFirstTry = 0;  // of levels 1 to 10, won on the first try
    int firstTen = 0;
    int fromEleven = 0;         // levels from 11 on
    int fromElevenRetried = 0;  // of those, won on the second or third try
    int maxTries = 0;
    int lost = 0;                // levels not won within the tries
    int firstSeven = 0, firstSevenFirstTry = 0;  // levels 1 to 7, and of those won on the first try
    int fromEight = 0, fromEightLost = 0;        // levels from 8 on, and of those not won
    float shortestFight = 0;     // from level 5 on, the last fight of each level
    float longestFight = 0;
    int environmentsReached = 0;
    int environments = 0;
    double meanUnspent = 0;
  };
  struct Report {
    std::vector<LevelReport> levels;
    std::vector<int32_t> notWinnable;  // level indices lost maxTries times
    int environments = 0;              // entries in the database
    Summary Summarize() const;
    std::string Describe() const;      // one line a level, then the summary
    std::string DescribeSummary() const;
  };

  // The engine must have the content loaded and the main scene registered in its build list.
  // Plays on the engine's store (its previous values are replaced).
  static Report Run(engine::Engine& engine, const Options& options);

  // What the bot owns between fights.
  struct Economy {
    std::string board;
    int64_t gold = 0;
    int32_t boughtMelee = 1, boughtRange = 1;
  };
  // A fresh economy.
  static Economy StartEconomy();
  // The economy at the start of `level` of a player who won every earlier level at the first
  // try, found without fighting, so each level can be played on its own (and on its own thread).
  // Without `mergeAndArrange`, of a player who only ever bought.
  static Economy EconomyBefore(int32_t level, int familyLevels = 12, bool mergeAndArrange = true);

  // Plays one level up to options.maxTries fights (shopping and arranging before each, another
  // formation after a loss) and updates `economy`. Needs the store prepared by PrepareStore.
  static LevelReport PlayLevel(engine::Engine& engine, int32_t level, Economy& economy, const Options& options);
  // Clears the engine's store for the bot: no tutorial, nothing saved.
  static void PrepareStore(engine::Engine& engine);

  // The economy a player would have: buy with all `gold` at level `level`, merging greedily
  // (or not at all without `merge`). Updates board, gold and the two purchase counters.
  // Pure: no scene needed.
  static void Shop(std::string& board, int64_t& gold, int32_t& boughtMelee, int32_t& boughtRange, int32_t level,
                   int familyLevels = 12, bool merge = true);
  // Merges equal units (same type and level below `familyLevels`) until none are left.
  static void MergeAll(std::string& board, int familyLevels = 12);
  // Melee units to the front rows, ranged units behind, stronger units first. Other formations:
  // 1 ranged right behind the melee, 2 the strongest melee on the flanks (wraps around).
  static constexpr int kFormations = 3;
  static void Arrange(std::string& board, int formation = 0);
};
