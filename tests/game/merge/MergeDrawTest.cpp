/*
 * Draws merge paths across a board of units with queued pointer input, then checks the chain,
 * line, outlines, events and resulting unit. MergeDrawBonus lays out slots from a map and gives
 * the same ones to MergeDraw, which follows the pointer, and to MergeChamp, through which the
 * tests place and read units. A press starts a chain and moves extend or cut it. Releasing a chain
 * of two or more starts a merge that makes its unit after about 1 s and reports it done after
 * about 1.6 s, so tests step frames between checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/data/LevelBonusData.h"
#include "game/merge/MergeDraw.h"
#include "game/merge/MergeDrawBonus.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/merge/PointerSteps.h"

namespace {

// A layer index: the slot objects take it as it is, while MergeDraw's mask needs it shifted into a
// bit.
constexpr int kSlotLayer = 8;
constexpr float kSpacing = 1.5f;

// A draw board over a bonus map of five slots in a row (0..4) and one more above slot 1 (5),
// seen from straight above; every slot holds a level-1 player melee unit unless a test changes it.
class MergeDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camObj = engine::CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camera = camObj->AddComponent<engine::Camera>();
    camObj->GetTransform().SetPositionAndRotation({3, 14, 0.75f}, engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    // With a neighbour limit of 1.575, slots 1.5 apart in the row are neighbours. Slot 5 is 1.5
    // from slot 1 but about 2.12 from slots 0 and 2, so it joins the row at slot 1 alone.
    map = AddMap("row", {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}, {6, 0, 0}, {1.5f, 0, 1.5f}});

    auto* root = engine::CreateObject("BonusBoard");
    draw = root->AddComponent<MergeDraw>();
    draw->mergeSlotLayer = 1u << kSlotLayer;
    draw->draggingOffset = {0, 0.5f, 0};
    draw->isDrawLine = true;
    auto* lineObj = engine::CreateObject("DrawLine", &root->GetTransform());
    draw->drawLine = lineObj->AddComponent<engine::LineRenderer>();
    lineObj->SetActive(false);
    champ = root->AddComponent<MergeChamp>();
    // An empty mask, so the slot layer is given to MergeDraw and not to this component, which
    // shares the same slots.
    champ->mergeSlotLayer = 0;
    layout = root->AddComponent<MergeDrawBonus>();
    layout->mergeDraw = draw;
    layout->mergeChamp = champ;
    layout->slot = {"Slot", [](engine::SceneObject& o) {
                      o.SetLayer(kSlotLayer);
                      auto* box = o.AddComponent<engine::BoxCollider>();
                      box->size = {1.2f, 0.3f, 1.2f};
                      box->isTrigger = true;
                      o.AddComponent<MergeChampSlot>()->SetCollider(box);
                    }};
    // Needs the map in the list and the component links above in place, and must come before Add,
    // which looks slots up by index.
    ASSERT_TRUE(layout->Init(0));
    for (int i = 0; i < 6; ++i) Add(0, 1, i);
    // The listeners append to one list, so a test can check the order of events as well as their
    // number.
    draw->onStartDrawing.Add([this] { events.push_back("start"); });
    draw->onMergeDone.Add([this](Champion* c) {
      events.push_back("done");
      merged = c;
    });
    e.Step(0.016f);
  }

  // Appends a map to the list that Init indexes and returns a bare pointer to it. The local
  // shared_ptr ends with this function, so the pointer stays good only while the asset store holds
  // the map. Tests change the map through the list before calling Init.
  LevelBonusData* AddMap(const std::string& name, std::vector<glm::vec3> at) {
    auto m = std::make_shared<LevelBonusData>();
    m->name = name;
    m->neighborDist = kSpacing * 1.05f;
    m->mergeMaxUnit = 5;
    m->relatedNormalLevel = 7;
    m->childPos = std::move(at);
    fam.db->mapBonusData.push_back(m.get());
    e.Assets().Add(m);
    return m.get();
  }
  // Clears the slot first, so a test can replace the unit that SetUp put there. The pointer
  // returned is the slot's new unit; one taken earlier from that slot should not be used again.
  Champion* Add(int type, int level, int slot) {
    champ->RemoveChampionAtSlot(champ->SlotAt(slot));
    champ->AddChampionAtSlot(fam.Data(type, 0, level)->objectTemplate, slot);
    return champ->SlotAt(slot)->Unit();
  }
  glm::vec2 PixelOf(int slot) const {
    return glm::vec2(camera->WorldToScreenPoint(draw->SlotAt(slot)->GetTransform().Position()));
  }
  // Press on the first slot and move onto each of the others in turn, one frame each.
  void DrawOver(std::initializer_list<int> path) {
    auto it = path.begin();
    pointer_steps::Press(e, PixelOf(*it));
    for (++it; it != path.end(); ++it) pointer_steps::MoveTo(e, PixelOf(*it));
  }
  void Release() { pointer_steps::Release(e); }
  // Steps whole frames of 0.016 s, rounding up: 0.9 s becomes 57 frames, or 0.912 s. The small
  // tolerance keeps float error in the running sum from adding a frame when the time divides
  // evenly, as 0.4 s does into 25.
  void Seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += pointer_steps::kFrame) e.Step(pointer_steps::kFrame);
  }
  // Compares the width on the material now drawn with the outline's base width, so it tells a
  // highlighted unit from one at rest. It reads the first renderer only and needs the outline to
  // have one.
  static bool Outlined(const Champion* c) {
    return c->outline->rends[0]->DrawnMaterial()->GetFloat("_OtlWidth") != c->outline->BaseOutlineWidth();
  }
  size_t LinePoints() const { return draw->drawLine->positions.size(); }
  bool LineShown() const { return draw->drawLine->GetSceneObject().ActiveSelf(); }

  engine::Engine e;
  // Built from the engine, so it must stay declared after it: members are constructed in this
  // order and destroyed in reverse.
  TestFamilies fam{e};
  engine::Camera* camera = nullptr;
  LevelBonusData* map = nullptr;
  MergeDraw* draw = nullptr;
  MergeChamp* champ = nullptr;
  MergeDrawBonus* layout = nullptr;
  std::vector<std::string> events;
  Champion* merged = nullptr;
};

TEST_F(MergeDrawTest, APathOfThreeMergesIntoOneUnitAtItsCentreInTheLastSlot) {
  DrawOver({0, 1, 2});
  EXPECT_EQ(draw->ChainIndices(), (std::vector<int>{0, 1, 2}));
  Release();
  EXPECT_TRUE(draw->IsMerging());
  Seconds(0.9f);
  EXPECT_EQ(champ->SlotAt(0)->Unit()->Level(), 1) << "the units are still flying";
  Seconds(0.2f);
  Champion* unit = champ->SlotAt(2)->Unit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->soData, fam.Data(0, 0, 3));
  EXPECT_FALSE(champ->SlotAt(0)->HasUnit());
  EXPECT_FALSE(champ->SlotAt(1)->HasUnit());
  const glm::vec3 centre = draw->SlotAt(1)->GetTransform().Position();
  EXPECT_NEAR(glm::distance(unit->GetTransform().Position(), centre), 0, 1e-4f) << "at the path's centre, not its slot";
  EXPECT_TRUE(draw->ChainIndices().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  Seconds(0.4f);
  EXPECT_EQ(events.size(), 1u) << "the merge is done 1.6 s after the release";
  Seconds(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));
  EXPECT_EQ(merged, unit);
  EXPECT_NEAR(unit->GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(MergeDrawTest, TheMergedUnitTakesTheLastUnitsFamilyAndTheSumOfLevels) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> units;  // (type, level) on slots 0, 1, ...
    int type, level;
  } cases[] = {
      {"melee 2 then ranged 3", {{0, 2}, {1, 3}}, 1, 5},
      {"ranged 3 then melee 2", {{1, 3}, {0, 2}}, 0, 5},
      {"a sum of 14 is capped at level 11", {{0, 5}, {0, 5}, {1, 4}}, 1, 11},
  };
  // The units are instantiated off the board, since MergeResult is static and needs just the units
  // and the last one. The first two cases use the same levels in opposite order, so 2 + 3 = 5 both
  // times and the family alone differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Champion*> units;
    for (auto& [type, level] : c.units) {
      auto* o = engine::Instantiate(fam.Data(type, 0, level)->objectTemplate);
      units.push_back(o->GetComponent<Champion>());
    }
    EXPECT_EQ(MergeDraw::MergeResult(units, *units.back()), fam.Data(c.type, 0, c.level));
  }
}

// Drawn for real, over a ranged and a melee unit: the family is the one where the path ended.
TEST_F(MergeDrawTest, ADrawnPathTakesTheFamilyOfTheUnitWhereItEnded) {
  // Slot 0 becomes ranged while slot 1 keeps its melee unit. The result is type 0 at level 1 + 1 =
  // 2; taking the family from the start of the path would give type 1.
  Add(1, 1, 0);
  DrawOver({0, 1});
  Release();
  Seconds(1.1f);
  ASSERT_TRUE(champ->SlotAt(1)->HasUnit());
  EXPECT_EQ(champ->SlotAt(1)->Unit()->soData, fam.Data(0, 0, 2)) << "ended on the melee unit";
  EXPECT_FALSE(champ->SlotAt(0)->HasUnit());
}

// Slots exactly neighborDistance apart are neighbours; a hair farther, they are not.
TEST_F(MergeDrawTest, TheNeighbourDistanceIsInclusive) {
  const auto& a = *draw->SlotAt(0);
  const auto& b = *draw->SlotAt(1);
  // 1.5 is exact in binary, so the first limit equals the slot distance without rounding; the
  // second, 1.4985, falls just short.
  draw->neighborDistance = kSpacing;
  EXPECT_TRUE(draw->IsNeighborSlot(a, b));
  draw->neighborDistance = kSpacing * 0.999f;
  EXPECT_FALSE(draw->IsNeighborSlot(a, b));
}

// The merge's delays run on real time: a paused game (an ad up) still makes its unit on time.
TEST_F(MergeDrawTest, TheMergeRunsOnRealTimeAndTheUnitGrowsFromAQuarter) {
  champ->flipFaceOnAdd = true;
  // Read from a unit added before the flag was set, so it shows the unflipped facing. A dot
  // product of -1 with it means a half turn.
  const glm::vec3 plain = champ->SlotAt(3)->Unit()->GetTransform().Forward();
  DrawOver({0, 1});
  Release();
  // Stops game time after the release. The unit must still appear, but it stays near its starting
  // scale because growth waits for game time.
  e.GetTime().timeScale = 0;
  Seconds(1.0f);
  Champion* unit = champ->SlotAt(1)->Unit();
  ASSERT_NE(unit, nullptr) << "created 1 s of real time after the release";
  EXPECT_EQ(unit->soData, fam.Data(0, 0, 2));
  EXPECT_LT(unit->GetTransform().LocalScale().x, 0.4f) << "it starts at a quarter of its size";
  EXPECT_GE(unit->GetTransform().LocalScale().x, MergeDraw::kStartScale - 1e-4f);
  EXPECT_NEAR(glm::dot(unit->GetTransform().Forward(), plain), -1.f, 1e-4f) << "flipFaceOnAdd turns it";
  e.GetTime().timeScale = 1;  // the growth itself runs on game time
  // Growth gets about 0.51 s of game time here and about 0.67 s after the next wait, so it has to
  // finish between the two.
  Seconds(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  Seconds(0.15f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));
  EXPECT_NEAR(unit->GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(MergeDrawTest, MovingBackOntoAnEarlierSlotCutsThePath) {
  DrawOver({0, 1, 2, 3});
  EXPECT_EQ(LinePoints(), 4u);
  EXPECT_TRUE(Outlined(champ->SlotAt(3)->Unit()));
  // Slot 1 is 3 units from the chain's end at slot 3, well past the neighbour limit: going back to
  // a slot already in the chain needs no adjacency. The slot moved onto stays in the chain and
  // those after it lose their outlines.
  pointer_steps::MoveTo(e, PixelOf(1));
  EXPECT_EQ(draw->ChainIndices(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(Outlined(champ->SlotAt(2)->Unit()));
  EXPECT_FALSE(Outlined(champ->SlotAt(3)->Unit()));
  EXPECT_TRUE(Outlined(champ->SlotAt(1)->Unit()));
  ASSERT_EQ(LinePoints(), 2u);
  EXPECT_EQ(draw->drawLine->positions[1], draw->SlotAt(1)->GetTransform().Position() + draw->draggingOffset);
  EXPECT_TRUE(LineShown());
}

TEST_F(MergeDrawTest, OnlyNeighboursOfTheChainsEndJoin) {
  // The pointer goes straight from slot 0 to slot 2, 3 units apart, without touching slot 1. The
  // skipped slot is not filled in.
  DrawOver({0, 2});
  EXPECT_EQ(draw->ChainIndices(), (std::vector<int>{0})) << "slot 2 is two steps away";
  pointer_steps::MoveTo(e, PixelOf(1));
  pointer_steps::MoveTo(e, PixelOf(2));
  EXPECT_EQ(draw->ChainIndices(), (std::vector<int>{0, 1, 2}));
  pointer_steps::MoveTo(e, PixelOf(5));
  EXPECT_EQ(draw->ChainIndices(), (std::vector<int>{0, 1, 2})) << "slot 5 neighbours slot 1, not the end";
}

TEST_F(MergeDrawTest, TheLineShowsFromTheSecondSlotAndOnlyWhenSwitchedOn) {
  // The press already stores the first point, but the line object stays hidden until there is a
  // second one to join it to.
  pointer_steps::Press(e, PixelOf(0));
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(LinePoints(), 1u);
  pointer_steps::MoveTo(e, PixelOf(1));
  EXPECT_TRUE(LineShown());
  Release();
  EXPECT_FALSE(LineShown());
}

TEST_F(MergeDrawTest, WithTheLineSwitchedOffItNeverShows) {
  draw->isDrawLine = false;
  DrawOver({3, 4});
  EXPECT_EQ(draw->ChainIndices().size(), 2u);
  EXPECT_FALSE(LineShown());
}

TEST_F(MergeDrawTest, ReleasingOnOneSlotCancelsWithoutAMerge) {
  Champion* a = champ->SlotAt(2)->Unit();
  pointer_steps::Press(e, PixelOf(2));
  EXPECT_TRUE(Outlined(a));
  Release();
  EXPECT_FALSE(Outlined(a));
  EXPECT_TRUE(draw->ChainIndices().empty());
  EXPECT_FALSE(draw->IsMerging());
  // Longer than a whole merge takes, so a merge started by mistake would show up as a "done"
  // event. The "start" event stays, as it fires on the press.
  Seconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(champ->SlotAt(2)->Unit(), a);
  DrawOver({2, 3});  // the board still draws
  EXPECT_EQ(draw->ChainIndices().size(), 2u);
}

TEST_F(MergeDrawTest, APressOnAnEmptySlotOrTheGroundStartsNoChain) {
  champ->RemoveChampionAtSlot(champ->SlotAt(4));
  e.Step(0.016f);
  // Moving on to the occupied slot 3 with the button held must not start a chain either: a chain
  // begins on the press.
  pointer_steps::Press(e, PixelOf(4));
  pointer_steps::MoveTo(e, PixelOf(3));
  Release();
  // A ground point 3 units below the row, outside the 1.2-wide slot boxes.
  pointer_steps::Press(e, glm::vec2(camera->WorldToScreenPoint({3, 0, -3})));
  Release();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(draw->IsMerging());
}

TEST_F(MergeDrawTest, APressOverTheInterfaceStartsNoChain) {
  struct OverUI : MergePointer {
    bool IsOverUI() const override { return true; }
  } overUI;
  MergePointer::Install(&overUI);
  DrawOver({0, 1, 2});
  Release();
  // Must run before overUI goes out of scope, because Install was given the address of this local.
  MergePointer::Install(nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(draw->IsMerging());
}

TEST_F(MergeDrawTest, AfterTheMergeTheBoardTakesNoInput) {
  DrawOver({0, 1});
  Release();
  Seconds(2);
  // Capturing starts after the first merge is over. The second path crosses three slots yet must
  // log its refusal once, not per slot.
  engine::LogCapture log;
  DrawOver({2, 3, 4});
  Release();
  Seconds(2);
  EXPECT_TRUE(draw->ChainIndices().empty());
  for (int i : {2, 3, 4}) EXPECT_EQ(champ->SlotAt(i)->Unit()->Level(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));
  EXPECT_EQ(log.Count("this board has made its merge"), 1u);
}

TEST_F(MergeDrawTest, InitWrapsPastTheListAndRefusesWithoutMaps) {
  // Map i gets i slots, so the slot count reveals which map was used. Level 7 with 5 maps wraps to
  // 7 % 5 = 2, the map with two slots, whose distance and unit limit are then set to values that
  // differ from the others.
  for (int i = 1; i < 5; ++i) AddMap("m" + std::to_string(i), std::vector<glm::vec3>(size_t(i), glm::vec3(0)));
  fam.db->mapBonusData[2]->neighborDist = 2.5f;
  fam.db->mapBonusData[2]->mergeMaxUnit = 3;
  engine::LogCapture log;
  ASSERT_TRUE(layout->Init(7));
  EXPECT_EQ(draw->slots.size(), 2u);
  EXPECT_EQ(champ->slots.size(), 2u);
  // Both components must hold the very same slot objects, or a chain drawn in one would not match
  // the units in the other.
  EXPECT_EQ(draw->slots[1].Get(), champ->slots[1].Get());
  EXPECT_FLOAT_EQ(draw->neighborDistance, 2.5f);
  EXPECT_EQ(draw->mergeMaxUnit, 3);
  EXPECT_TRUE(log.Contains("bonus level 7 is past the 5 maps"));

  fam.db->mapBonusData.clear();
  EXPECT_FALSE(layout->Init(0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no bonus maps are loaded"));
}

}  // namespace
