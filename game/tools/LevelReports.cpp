/*
 * Weighs boards and finds equal ones, working only on the strings passed in. EstimatePower parses
 * a board into unit counts that DescribePower turns into text, while DuplicateReport compares
 * whole strings, so boards match only when written identically.
 */
#include "game/tools/LevelReports.h"

#include <fmt/format.h>

#include <map>

#include "game/data/BoardPositioning.h"
#include "game/data/ChampionOrigin.h"

namespace levelreports {

Power EstimatePower(std::string_view board) {
  Power p;
  for (const BoardPositioning::Entry& e : BoardPositioning::ParseAnyFamily(board).slots) {
    if (e.level < 1) continue;
    // Melee units of levels 3 and 1 give 4 + 1 = 5. Empty slots are skipped above, as their shift
    // would be negative.
    const int64_t units = int64_t{1} << (e.level - 1);
    if (e.type == static_cast<int>(ChampionOrigin::Type::Melee)) p.melee += units;
    else if (e.type == static_cast<int>(ChampionOrigin::Type::Range)) p.ranged += units;
  }
  return p;
}

std::string DescribePower(int shownNumber, const Power& power) {
  return fmt::format("Level {}: {}\nMelee: {} - Ranger: {}", shownNumber, power.Total(), power.melee, power.ranged);
}

std::vector<std::string> DuplicateReport(const std::vector<std::string>& boards, int numberFrom) {
  std::map<std::string, std::vector<int>> dup;
  // The map sorts by text, so this list keeps the order of first sight; its pointers to map keys
  // survive later inserts. Boards A, B, A give "A", "0", "2" and a unique count of 2.
  std::vector<const std::string*> firstMet;
  for (size_t i = 0; i < boards.size(); ++i) {
    auto [it, added] = dup.try_emplace(boards[i]);
    if (added) firstMet.push_back(&it->first);
    it->second.push_back(static_cast<int>(i));
  }
  std::vector<std::string> lines;
  for (const std::string* board : firstMet) {
    const std::vector<int>& at = dup.at(*board);
    if (at.size() < 2) continue;
    lines.push_back(*board);
    for (int i : at) lines.push_back(std::to_string(i + numberFrom));
  }
  lines.push_back("Number of Unique Level " + std::to_string(dup.size()));
  return lines;
}

}  // namespace levelreports
