#include <gtest/gtest.h>

#include "game/tools/LevelReports.h"

namespace {

using levelreports::EstimatePower;

TEST(LevelReports, PowerCountsFirstLevelUnitsPerFamily) {
  struct Case {
    const char* board;
    int64_t melee, ranged;
  } cases[] = {
      {"101000002", 2, 1},               // ranged 1, empty, melee 2
      {"005103", 16, 4},                 // 2^4 and 2^2
      {"00100", 1, 0},                   // a trailing partial triple is ignored
      {"2090x1", 0, 0},                  // unknown family adds nothing; letters are no level
      {"000100", 0, 0},                  // level 0 places nothing whatever the family
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const auto p = EstimatePower(c.board);
    EXPECT_EQ(p.melee, c.melee) << c.board;
    EXPECT_EQ(p.ranged, c.ranged) << c.board;
  }
  // 44 characters: the last two do not form a triple.
  std::string s(42, '0');
  s += "01";
  s.replace(0, 3, "003");
  EXPECT_EQ(EstimatePower(s).melee, 4);
  EXPECT_EQ(levelreports::DescribePower(3, EstimatePower("101000002")), "Level 3: 3\nMelee: 2 - Ranger: 1");
}

TEST(LevelReports, DuplicatesListEachSharedBoardThenTheUniqueCount) {
  const std::vector<std::string> glds{"a", "b", "a", "c", "b", "a"};
  const std::vector<std::string> want{"a", "0", "2", "5", "b", "1", "4", "Number of Unique Level 3"};
  EXPECT_EQ(levelreports::DuplicateReport(glds), want);
  // Nothing is kept between runs: the same lines again, here numbered from 1.
  const auto shown = levelreports::DuplicateReport(glds, 1);
  EXPECT_EQ(shown, levelreports::DuplicateReport(glds, 1));
  EXPECT_EQ(shown[1], "1");
  EXPECT_EQ(levelreports::DuplicateReport({"x", "y"}), std::vector<std::string>{"Number of Unique Level 2"});
}

}  // namespace
