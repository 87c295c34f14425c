#pragma once
// A headless player for balancing: it spends all its gold on units, merges greedily, puts its
// melee units in front, fights each level in the real main scene and takes the plain earning.
// It reports, level by level, how many tries a win took and which levels it could not win.
#include <cstdint>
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
    int maxTries = 3;         // fights per level before it counts as not winnable
    float fightSeconds = 120; // game seconds a fight may last before it counts as lost
    // Bones posed as a rendered game poses them; off, only clips with events pose (the same
    // outcome, less work). A rendering engine always poses.
    bool poses = false;
  };
  struct LevelReport {
    int32_t level = 0;      // level index
    int tries = 0;          // fights fought on it (the last one won, unless !won)
    bool won = false;
    int64_t goldBefore = 0;  // gold at the first try
    int64_t goldAfter = 0;   // gold after the last fight's earning
    float fightSeconds = 0;  // game seconds the last fight lasted
    std::string board;       // the bot's board at the last try
    std::string enemy;       // the level's enemy board
    int64_t enemyHP = 0;     // enemy hit points at the start of the last fight
    int64_t damageDealt = 0; // enemy hit points removed in the last fight
  };
  struct Report {
    std::vector<LevelReport> levels;
    std::vector<int32_t> notWinnable;  // level indices lost maxTries times
    std::string Describe() const;      // one line a level, then the summary
  };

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
  static Economy EconomyBefore(int32_t level, int familyLevels = 12);

  // Plays one level up to options.maxTries fights, shopping before each, and updates `economy`.
  static LevelReport PlayLevel(engine::Engine& engine, int32_t level, Economy& economy, const Options& options);
  // Clears the engine's store for the bot: no tutorial, nothing saved.
  static void PrepareStore(engine::Engine& engine);

  // The engine must have the content loaded and the main scene registered in its build list.
  // Plays on the engine's store (its previous values are replaced).
  static Report Run(engine::Engine& engine, const Options& options);

  // The economy a player would have: buy with all `gold` at level `level`, merging greedily.
  // Updates board, gold and the two purchase counters. Pure: no scene needed.
  static void Shop(std::string& board, int64_t& gold, int32_t& boughtMelee, int32_t& boughtRange, int32_t level,
                   int familyLevels = 12);
  // Merges equal units (same type and level below `familyLevels`) until none are left.
  static void MergeAll(std::string& board, int familyLevels = 12);
  // Melee units to the front rows, ranged units behind, stronger units first.
  static void Arrange(std::string& board);
};
