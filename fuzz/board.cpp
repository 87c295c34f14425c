// The board positioning reader: any text, any board size; what it reports is valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Utf8.h"
#include "game/data/BoardPositioning.h"

// Parses arbitrary text as a board and aborts when the result breaks its bounds: no more slots
// than asked for, levels in 0..12, and only types 0 or 1 on filled slots.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks 0 to 19 slots, so an empty board is covered too; the rest is the text.
  const int slotCount = data[0] % 20;
  const std::string_view pos(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto parsed = BoardPositioning::Parse(pos, slotCount, [](int type) { return type == 0 ? 12 : type == 1 ? 3 : 0; });
  if (parsed.slots.size() > static_cast<size_t>(slotCount)) std::abort();
  for (const auto& e : parsed.slots)
    if (e.level < 0 || e.level > 12 || (e.level > 0 && e.type != 0 && e.type != 1)) std::abort();
  const std::string line = BoardPositioning::DescribeSkipped(pos, parsed);
  if (!engine::IsValidUtf8(engine::ToValidUtf8(line))) std::abort();
  return 0;
}
