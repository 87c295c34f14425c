#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameDatabase.h"
#include "game/tools/BonusMapTools.h"

namespace {

namespace fs = std::filesystem;

class MapCreatorTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::SceneObject* map = nullptr;
  MapCreator* tool = nullptr;

  void SetUp() override {
    e.Scenes().SetActiveScene(e.Scenes().CreateScene("Map"));
    map = engine::CreateObject("Map");
    tool = map->AddComponent<MapCreator>();
    tool->neighborDistance = 1;
  }
  engine::SceneObject* Slot(const std::string& name, glm::vec3 pos, engine::SceneObject* parent = nullptr) {
    auto* o = engine::CreateObject(name, &(parent ? parent : map)->GetTransform());
    o->GetTransform().SetPosition(pos);
    return o;
  }
};

TEST_F(MapCreatorTest, LongestPathRunsOverNeighboursOnly) {
  Slot("S0", {0, 0, 0});
  Slot("S1", {1, 0, 0});  // exactly the neighbour distance away: a neighbour
  Slot("S2", {2, 0, 0});
  Slot("S3", {2, 0, 1.01f});  // just beyond it
  tool->FetchSpec();
  ASSERT_EQ(tool->childs.size(), 4u);
  tool->LongestPathFrom(1);
  EXPECT_EQ(tool->mergeMaxUnit, 2);  // from the middle one way only
  tool->LongestPathFrom(0);
  EXPECT_EQ(tool->mergeMaxUnit, 3);
  EXPECT_TRUE(tool->Visited().empty());
  EXPECT_EQ(tool->CurrPathLength(), 0);
  tool->LongestPathFrom(3);  // alone: 1, but the larger result stays
  EXPECT_EQ(tool->mergeMaxUnit, 3);
  tool->mergeMaxUnit = 0;
  tool->LongestPathFrom(3);
  EXPECT_EQ(tool->mergeMaxUnit, 1);
}

TEST_F(MapCreatorTest, InactiveSlotsAreNeverOnAPath) {
  Slot("S0", {0, 0, 0});
  auto* mid = Slot("S1", {1, 0, 0});
  Slot("S2", {2, 0, 0});
  tool->FetchSpec();
  mid->SetActive(false);  // after fetching: the search itself must skip it
  tool->LongestPathFrom(1);
  EXPECT_EQ(tool->mergeMaxUnit, 0);
  tool->LongestPathFrom(0);
  EXPECT_EQ(tool->mergeMaxUnit, 1);
  EXPECT_TRUE(tool->NeighborPairs().empty());
}

TEST_F(MapCreatorTest, FetchTakesActiveDescendantsAndFetchSpecTheSlotChildren) {
  auto* s0 = Slot("S0", {0, 0, 0});
  Slot("Deco", {5, 0, 0});
  auto* hidden = Slot("S1", {1, 0, 0});
  hidden->SetActive(false);
  auto* inner = Slot("Sx", {0, 1, 0}, s0);
  tool->Fetch();
  ASSERT_EQ(tool->childs.size(), 3u);  // S0, its child, Deco; not the hidden one, not the map itself
  EXPECT_EQ(tool->childs[0].Get(), s0);
  EXPECT_EQ(tool->childs[1].Get(), inner);
  tool->FetchSpec();
  ASSERT_EQ(tool->childs.size(), 1u);
  EXPECT_EQ(tool->childs[0].Get(), s0);
}

TEST_F(MapCreatorTest, RelocateMovesTheRootAndKeepsDirectChildrenInTheWorld) {
  map->GetTransform().SetPosition({2, 0, 5});
  auto* child = Slot("S0", {3, 0, 5});
  auto* grandchild = Slot("S1", {3, 1, 5}, child);
  MapGDTool::Relocate(*map);
  EXPECT_EQ(map->GetTransform().Position(), glm::vec3(0));
  EXPECT_EQ(child->GetTransform().Position(), glm::vec3(3, 0, 5));
  // Moved with its parent and then once more by itself.
  EXPECT_EQ(grandchild->GetTransform().Position(), glm::vec3(5, 1, 10));
}

// Grids of slots: every simple path of a 6x6 grid is far too many to list one by one; the search
// still ends exact at once where a path through every slot exists, and within its bound elsewhere.
TEST(BonusMapTools, LongestPathsOfLargeGridsAreExactAndBounded) {
  auto grid = [](int w, int h, std::vector<std::pair<int, int>> holes = {}) {
    std::vector<glm::vec3> out;
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x)
        if (std::find(holes.begin(), holes.end(), std::pair{x, z}) == holes.end()) out.emplace_back(x, 0, z);
    return out;
  };
  struct Case {
    const char* name;
    std::vector<glm::vec3> slots;
    float distance;
    int longest;
  } cases[] = {
      {"6x6", grid(6, 6), 1, 36},
      {"6x6 with diagonals", grid(6, 6), 1.5f, 36},
      {"8x8", grid(8, 8), 1, 64},
      {"6x6 without one corner", grid(6, 6, {{0, 0}}), 1, 35},
      {"two islands", [&] {
         auto a = grid(3, 3);
         for (auto p : grid(4, 1)) a.push_back(p + glm::vec3(10, 0, 0));
         return a;
       }(), 1, 9},
  };
  for (const auto& c : cases) {
    bool exact = false;
    EXPECT_EQ(MeasureLongestPath(c.slots, c.distance, &exact), c.longest) << c.name;
    EXPECT_TRUE(exact) << c.name;
  }
  // Two missing corners of one colour leave no path through every slot: the search may stop at
  // its bound, but it stops, with a path it really found.
  BonusPathSearch s;
  s.positions = grid(7, 7, {{0, 0}, {6, 6}});
  s.maxSteps = 200'000;
  for (int i = 0; i < static_cast<int>(s.positions.size()) && !s.cutShort; ++i) s.LongestPathFrom(i);
  EXPECT_LE(s.steps, s.maxSteps + 1);
  EXPECT_GE(s.mergeMaxUnit, 40);
  EXPECT_LE(s.mergeMaxUnit, 47);  // the grid's colours allow 2 x 23 + 1 at most
  EXPECT_TRUE(s.visited.empty());
  EXPECT_EQ(s.currPathLength, 0);
}

TEST(BonusMapTools, ShippedMapsAllowTheirMergeMaxUnitAndSurviveARoundTrip) {
  engine::Engine e;
  std::string error;
  ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
  const auto maps = e.Assets().First<GameDatabase>()->mapBonusData;
  ASSERT_FALSE(maps.empty());
  const fs::path dir = fs::path(testing::TempDir()) / ("bonusmap_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(MB_CONTENT_DIR, dir, fs::copy_options::recursive);
  for (const LevelBonusData* m : maps) {
    EXPECT_GE(MeasureLongestPath(m->childPos, m->neighborDist), m->mergeMaxUnit) << m->name;
    std::ofstream(dir / "bonus" / (m->name + ".json")) << BonusMapJson(*m).dump(1);
  }
  engine::Engine again;
  ASSERT_TRUE(game::LoadContent(dir, again, &error)) << error;
  const auto back = again.Assets().First<GameDatabase>()->mapBonusData;
  ASSERT_EQ(back.size(), maps.size());
  for (size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(back[i]->childPos, maps[i]->childPos);
    EXPECT_EQ(back[i]->mergeMaxUnit, maps[i]->mergeMaxUnit);
    EXPECT_EQ(back[i]->icon, maps[i]->icon);
    EXPECT_EQ(back[i]->oneHit, maps[i]->oneHit);
  }
  fs::remove_all(dir);
}

TEST(CanvasGraphicDesignGrid, LinesStepFromTheMiddleAndFadeOffTheFourthLines) {
  const auto lines = CanvasGraphicDesignGrid::Lines(20, 10, 2, 2);
  // Heights: offsets 0, 2, 4 below 5 -> 6 lines; widths: offsets 0..8 below 10 -> 10 lines.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].from, glm::vec3(0, 10, 0));
  EXPECT_EQ(lines[0].to, glm::vec3(40, 10, 0));
  EXPECT_EQ(lines[2].from.y, 14);
  EXPECT_EQ(lines[3].from.y, 6);
  EXPECT_FLOAT_EQ(lines[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(lines[2].color.a, 0.125f);
  EXPECT_FLOAT_EQ(lines[4].color.a, 0.5f);
  EXPECT_EQ(lines[6].from, glm::vec3(20, 0, 0));
  EXPECT_EQ(lines[6].to, glm::vec3(20, 20, 0));
  EXPECT_TRUE(CanvasGraphicDesignGrid::Lines(0, 0, 1, 5).empty());
  EXPECT_TRUE(CanvasGraphicDesignGrid::Lines(10, 10, 1, 0).empty());
  // A huge canvas stops after the first offset above 2000.
  EXPECT_EQ(CanvasGraphicDesignGrid::Lines(0, 100000, 1, 1000).size(), 8u);
}

}  // namespace
