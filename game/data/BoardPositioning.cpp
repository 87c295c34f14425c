/*
 * Converts boards between text and slot entries. Parse walks the string three characters at a time
 * and never fails as a whole: a bad triple is recorded with its reason and its slot stays empty,
 * so later slots keep their places. DescribeSkipped turns those records into one line, and Format
 * writes entries back as a full-length board.
 */
#include "game/data/BoardPositioning.h"

#include <fmt/format.h>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

BoardPositioning::Parsed BoardPositioning::Parse(std::string_view pos, int slotCount,
                                                 const std::function<int(int type)>& familyLength) {
  Parsed out;
  const size_t triples = pos.size() / kSlotChars;
  // A negative slotCount counts as 0. Seven characters on a large enough board make two triples,
  // and the seventh is ignored.
  const size_t fit = std::min(triples, static_cast<size_t>(std::max(slotCount, 0)));
  out.slots.resize(fit);
  for (size_t k = 0; k < triples; ++k) {
    std::string_view t = pos.substr(kSlotChars * k, kSlotChars);
    auto skip = [&](std::string reason) { out.skipped.push_back({static_cast<int>(k), std::string(t), std::move(reason)}); };
    if (k >= fit) {
      skip(fmt::format("the board has only {} slots", slotCount));
      continue;
    }
    if (!IsDigit(t[1]) || !IsDigit(t[2])) {
      skip("level is not two digits");
      continue;
    }
    const int level = (t[1] - '0') * 10 + (t[2] - '0');
    // Tested before the type, so a triple such as x00 is an empty slot and is not reported.
    if (level == 0) continue;  // empty, whatever the type character says
    if (!IsDigit(t[0])) {
      skip("type is not a digit");
      continue;
    }
    const int type = t[0] - '0';
    // Without a familyLength function each type has length 0, so each occupied triple is skipped.
    const int length = familyLength ? familyLength(type) : 0;
    if (length <= 0) {
      skip(fmt::format("no unit family of type {}", type));
      continue;
    }
    if (level > length) {
      skip(fmt::format("level {} is outside the family's levels 1 to {}", level, length));
      continue;
    }
    // Reached only when all checks pass; 112, for example, becomes type 1 at level 12 if that
    // family has at least 12 levels.
    out.slots[k] = Entry{type, level};
  }
  return out;
}

std::string BoardPositioning::DescribeSkipped(std::string_view pos, const Parsed& parsed) {
  if (parsed.skipped.empty()) return {};
  std::string line = fmt::format("[MergeChamp] Positioning string \"{}\" is not well formed; skipped ", pos);
  for (size_t i = 0; i < parsed.skipped.size(); ++i) {
    if (i) line += "; ";
    const Skip& skip = parsed.skipped[i];
    line += fmt::format("slot {} '{}': {}", skip.slot, skip.triple, skip.reason);
  }
  return line;
}

std::string BoardPositioning::FormatSlot(std::string_view uid, int level) {
  // Pads 7 to 07 but does not shorten a longer number, so a slot keeps its three characters only
  // with a one-character uid and a level up to kMaxLevel.
  return fmt::format("{}{:02d}", uid, level);
}

std::string BoardPositioning::Format(const std::vector<Entry>& slots) {
  std::string out;
  out.reserve(kLength);
  for (int i = 0; i < BoardShape::kSlotCount; ++i) {
    // A short list is filled up with empty slots and entries past the board are left out, so the
    // output covers kSlotCount slots.
    const Entry e = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : Entry{};
    out += e.level > 0 ? FormatSlot(std::to_string(e.type), e.level) : std::string(kEmptySlot);
  }
  return out;
}
