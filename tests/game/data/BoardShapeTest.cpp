#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/data/BoardPositioning.h"
#include "game/data/BoardShape.h"

namespace {

using Team = ChampionOrigin::Team;

// Each search order visits every slot once, row by row from its middle column outwards: up from
// the back row, down from the front row.
TEST(BoardShapeTest, SearchOrdersFillEachRowFromItsMiddleOutwards) {
  for (const auto* order : {&BoardShape::slotOrderUp, &BoardShape::slotOrderDown}) {
    EXPECT_EQ(std::set<int>(order->begin(), order->end()).size(), size_t(BoardShape::kSlotCount));
    for (int i = 0; i < BoardShape::kSlotCount; ++i) {
      const int slot = (*order)[static_cast<size_t>(i)];
      const int row = order == &BoardShape::slotOrderUp ? i / BoardShape::kColumns
                                                        : BoardShape::kRows - 1 - i / BoardShape::kColumns;
      EXPECT_EQ(BoardShape::Row(slot), row) << i;
      const int away = std::abs(BoardShape::Column(slot) - BoardShape::kColumns / 2);
      EXPECT_EQ(away, (i % BoardShape::kColumns + 1) / 2) << i;
    }
  }
}

// The front row (10-14) stands nearest the field line on both boards, and the enemy's board is
// the player's mirrored across it.
TEST(BoardShapeTest, FrontRowsFaceEachOtherAndTheEnemyMirrorsThePlayer) {
  for (int slot = 0; slot < BoardShape::kSlotCount; ++slot) {
    const glm::vec3 p = BoardShape::SlotPosition(Team::Player, slot), e = BoardShape::SlotPosition(Team::Enemy, slot);
    EXPECT_LT(p.z, 0) << slot;
    EXPECT_FLOAT_EQ(e.z, -p.z) << slot;
    EXPECT_FLOAT_EQ(e.x, p.x) << slot;
    EXPECT_FLOAT_EQ(-p.z, BoardShape::kFrontRowZ + float(BoardShape::kRows - 1 - BoardShape::Row(slot)) * BoardShape::kRowSpacing)
        << slot;
  }
  EXPECT_LT(BoardShape::SlotPosition(Team::Player, 10).x, BoardShape::SlotPosition(Team::Player, 14).x);
}

TEST(BoardPositioningTest, FormatWritesWholeBoardsThatParseBack) {
  EXPECT_EQ(BoardPositioning::Empty(), std::string(45, '0'));
  const std::vector<BoardPositioning::Entry> units = {{0, 1}, {}, {1, 12}};
  const std::string text = BoardPositioning::Format(units);
  EXPECT_EQ(text, "001000112" + std::string(36, '0'));
  const auto parsed = BoardPositioning::Parse(text, [](int) { return 12; });
  ASSERT_EQ(parsed.slots.size(), size_t(BoardShape::kSlotCount));
  EXPECT_TRUE(parsed.skipped.empty());
  EXPECT_EQ(parsed.slots[2].type, 1);
  EXPECT_EQ(parsed.slots[2].level, 12);
  EXPECT_EQ(BoardPositioning::Format(parsed.slots), text);
}

}  // namespace
