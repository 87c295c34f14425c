#pragma once
// The text form of a champion board, read and written only here: three characters a slot in
// slot-list order, the family type digit then the level as two digits; "000" is an empty slot.
// Free of scene types, so the save, the level list, the content checks, the boards and the tools
// all read boards with the same rules.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BoardShape.h"

class BoardPositioning {
 public:
  static constexpr int kSlotChars = 3;
  static constexpr int kLength = BoardShape::kSlotCount * kSlotChars;  // a whole board's string
  static constexpr std::string_view kEmptySlot = "000";

  // One slot as read from a string. level 0 means the slot is empty.
  struct Entry {
    int type = 0;   // family type digit (0 melee, 1 ranged)
    int level = 0;  // 1.. along the family's chain; 0 = empty
  };
  // A triple that was not read, and why ("level is not two digits").
  struct Skip {
    int slot = 0;
    std::string triple;
    std::string reason;
  };

  // The result of reading: one entry per complete triple that fits the board, and the
  // triples that were skipped because they were not well formed.
  struct Parsed {
    std::vector<Entry> slots;    // size = min(complete triples, slotCount), empty padding
    std::vector<Skip> skipped;
  };

  // Reads `pos` for a board of `slotCount` slots. `familyLength(type)` answers how many levels
  // the family of that type has on this board's team, 0 when there is no such family.
  // A triple whose level digits read 00 is empty whatever its first character. A triple with
  // non-digit level characters, a type without a family or a level beyond the family is skipped
  // (its slot stays empty); triples past the last slot are skipped; a trailing incomplete
  // triple is ignored.
  static Parsed Parse(std::string_view pos, int slotCount, const std::function<int(int type)>& familyLength);
  static Parsed Parse(std::string_view pos, const std::function<int(int type)>& familyLength) {
    return Parse(pos, BoardShape::kSlotCount, familyLength);
  }
  // Reads a whole board without its families: any type digit, any level the two digits can hold.
  // For readers that only count units (the save's highest level, the tools' reports).
  static Parsed ParseAnyFamily(std::string_view pos) {
    return Parse(pos, [](int) { return kMaxLevel; });
  }
  static constexpr int kMaxLevel = 99;  // the most two level digits can say

  // One warning line naming every skipped triple, or the empty text when nothing was skipped.
  static std::string DescribeSkipped(std::string_view pos, const Parsed& parsed);

  // Writes one occupied slot: the family's uid, then the level with at least two digits.
  static std::string FormatSlot(std::string_view uid, int level);
  // Writes a board: one triple an entry (the type digit as uid), empty slots as "000".
  static std::string Format(const std::vector<Entry>& slots);
  // The string of an empty board.
  static std::string Empty() { return Format({}); }
};
