#pragma once
// Reports over the level list for designers: the power estimate of an enemy board and the list of
// levels whose boards are equal. Pure text in, lines out, so the editor, the tools program and the
// tests share one reading.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace levelreports {

// A unit of level L counts as the 2^(L-1) first-level units that merging needs to build it.
struct Power {
  int64_t melee = 0;
  int64_t ranged = 0;
  int64_t Total() const { return melee + ranged; }
};

// Reads complete triples only (a trailing partial triple is ignored); a family other than "0" or
// "1" adds nothing, and level digits that are not a number count as an empty slot.
Power EstimatePower(std::string_view board);

// The two lines of one estimate: "Level {n}: {total}" and "Melee: {m} - Ranger: {r}".
std::string DescribePower(int shownNumber, const Power& power);

// Every board held by more than one level (the board, then each of its indices + numberFrom in
// ascending order, one line each; boards in the order first met), then
// "Number of Unique Level " and the count of distinct boards.
std::vector<std::string> DuplicateReport(const std::vector<std::string>& boards, int numberFrom = 0);

}  // namespace levelreports
