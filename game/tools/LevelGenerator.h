#pragma once
// Writes the normal level list by playing it: level by level, the balance bot (with the economy
// of a player who won every earlier level) fights enemy boards of rising strength, and the level keeps the board
// that meets its target: won on the first try, or (a "hard" level) lost first and won on the
// second or third try, with a fight of a watchable length. The first levels are kept as written.
// The bot that only buys (never merges or arranges) wins the first levels as well, and a player who
// never merged loses from a set level on.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tools/BalanceBot.h"

namespace engine {
class Engine;
}

class LevelGenerator {
 public:
  struct Options {
    int32_t levelCount = 160;
    int32_t keepFirst = 4;       // levels taken unchanged from the loaded list (level 1: one weak enemy)
    int32_t gentleUntil = 10;    // levels before this index keep a margin below what the bot can beat
    // Levels before this index are also won at the first try, with a margin, by the bot that only
    // buys (from the full bot's economy and from that of a player who never merged); the level at
    // this index takes a shape that a player who never merged loses.
    int32_t buyOnlyWinsUntil = 7;
    double hardShare = 0.26;     // from gentleUntil on, the share of hard levels
    float shortestFight = 8;     // seconds; from level index 4 on
    float longestFight = 30;
  };
  struct Result {
    std::vector<std::string> glds;
    BalanceBot::Report report;  // the bot's run over the written list, as the search saw it
  };

  // Rewrites the loaded database's level list in memory and returns it.
  static Result Generate(engine::Engine& engine, const Options& options);

  // An enemy board worth `strength` level-1 units, about `rangedShare` of it ranged: melee
  // strongest in the front middle, ranged in the back row, each kind as few units as possible,
  // except that the strongest melee unit is split into two of the level below `spread` times.
  static std::string EnemyBoard(int strength, double rangedShare, int spread = 0, int familyLevels = 12);
  // The number of level-1 units a board is worth (a level-n unit counts 2^(n-1)).
  static int Strength(const std::string& board);
};
