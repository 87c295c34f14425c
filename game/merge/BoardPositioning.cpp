/*
 * Turns a board's positioning string into slots and formats single entries back. An entry is three
 * characters, one for the type and two for the level, so "103" is type 1 at level 3. Parse goes on
 * past a bad entry, leaves its slot at the default and notes the reason, which DescribeSkipped
 * joins into one line.
 */
#include "game/merge/BoardPositioning.h"

#include <fmt/format.h>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

BoardPositioning::Parsed BoardPositioning::Parse(std::string_view pos, int slotCount,
                                                 const std::function<int(int type)>& familyLength) {
  Parsed out;
  // One or two characters left over at the end make no entry and are not reported.
  const size_t triples = pos.size() / 3;
  // A negative slotCount must become 0 before the cast, or it would turn into a huge size.
  const size_t fit = std::min(triples, static_cast<size_t>(std::max(slotCount, 0)));
  out.slots.resize(fit);
  for (size_t k = 0; k < triples; ++k) {
    std::string_view t = pos.substr(3 * k, 3);
    if (k >= fit) {
      out.skipped.push_back(fmt::format("slot {} '{}': the board has only {} slots", k, t, slotCount));
      continue;
    }
    if (!IsDigit(t[1]) || !IsDigit(t[2])) {
      out.skipped.push_back(fmt::format("slot {} '{}': level is not two digits", k, t));
      continue;
    }
    const int level = (t[1] - '0') * 10 + (t[2] - '0');
    if (level == 0) continue;  // empty, whatever the type character says
    if (!IsDigit(t[0])) {
      out.skipped.push_back(fmt::format("slot {} '{}': type is not a digit", k, t));
      continue;
    }
    const int type = t[0] - '0';
    const int length = familyLength ? familyLength(type) : 0;
    if (length <= 0) {
      out.skipped.push_back(fmt::format("slot {} '{}': no unit family of type {}", k, t, type));
      continue;
    }
    if (level > length) {
      out.skipped.push_back(
          fmt::format("slot {} '{}': level {} is beyond the family's {} levels", k, t, level, length));
      continue;
    }
    out.slots[k] = Entry{type, level};
  }
  return out;
}

std::string BoardPositioning::DescribeSkipped(std::string_view pos, const Parsed& parsed) {
  if (parsed.skipped.empty()) return {};
  std::string line = fmt::format("[MergeChamp] Positioning string \"{}\" is not well formed; skipped ", pos);
  for (size_t i = 0; i < parsed.skipped.size(); ++i) {
    if (i) line += "; ";
    line += parsed.skipped[i];
  }
  return line;
}

std::string BoardPositioning::FormatSlot(std::string_view uid, int level) {
  // The format pads but does not cut, so a three-character entry needs a one-character uid and a
  // level up to 99.
  return fmt::format("{}{:02d}", uid, level);
}
