#include "game/tools/LevelReports.h"

#include <fmt/format.h>

#include <map>

namespace levelreports {

Power EstimatePower(std::string_view board) {
  Power p;
  for (size_t i = 0; i + 2 < board.size(); i += 3) {
    const char hi = board[i + 1], lo = board[i + 2];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') continue;
    const int level = (hi - '0') * 10 + (lo - '0');
    if (level < 1) continue;
    const int64_t units = int64_t{1} << (level - 1);
    if (board[i] == '0') p.melee += units;
    else if (board[i] == '1') p.ranged += units;
  }
  return p;
}

std::string DescribePower(int shownNumber, const Power& power) {
  return fmt::format("Level {}: {}\nMelee: {} - Ranger: {}", shownNumber, power.Total(), power.melee, power.ranged);
}

std::vector<std::string> DuplicateReport(const std::vector<std::string>& boards, int numberFrom) {
  std::map<std::string, std::vector<int>> dup;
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
