/*
 * Tests the champion board on top of the generic merge board: merging into the next level,
 * swapping, flipping, drop animation, haptics, level labels, and saving to and loading from text.
 * Each case starts with a player board built in code under a top-down camera, with units made from
 * the test families' templates, and most drive it with real pointer input. A board is written as
 * 15 triples of one type digit and two level digits, the form in which many cases set up or check
 * their units. Some cases add an enemy board or the merge game mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/BoardHaptics.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIManager.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/merge/PointerSteps.h"

namespace {

constexpr int kSlotLayer = 8;
constexpr int kPlaneLayer = 9;
constexpr float kSpacing = 1.5f;  // world units between slot centres
// The text of an empty board: 15 slots of three characters each.
const std::string kEmpty(45, '0');

// Two boards' worth of scene: the player's board seen from straight above by the main camera,
// its slots on their own layer, a drag plane under them, and the game's families.
class MergeChampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camObj = engine::CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camera = camObj->AddComponent<engine::Camera>();
    // Slots span x 0 to 6 and z 0 to 3, so the camera stands over the middle of the player's
    // board.
    camObj->GetTransform().SetPositionAndRotation({3, 14, 1.5f},
                                                  engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    board = MakeBoard("PlayerBoard", ChampionOrigin::Team::Player, {0, 0, 0});
    board->onMergeDone.Add([this](Champion* c) {
      events.push_back("mergeDone");
      merged = c;
    });
    board->onBoardChange.Add([this] { events.push_back("boardChange"); });
    e.Step(0.016f);
  }

  // Builds a board with its drag plane and 15 fully fitted slots, but does not step the engine. A
  // case that makes a second board has to step before using it, so that its hooks have run.
  MergeChamp* MakeBoard(const std::string& name, ChampionOrigin::Team team, glm::vec3 at) {
    auto* root = engine::CreateObject(name);
    root->GetTransform().SetPosition(at);
    auto* b = root->AddComponent<MergeChamp>();
    b->team = team;
    b->mergeSlotLayer = 1u << kSlotLayer;
    b->draggingOffset = {0, 0.5f, 0};
    auto* planeObj = engine::CreateObject("DragPlane", &root->GetTransform());
    planeObj->SetLayer(kPlaneLayer);
    auto* plane = planeObj->AddComponent<engine::BoxCollider>();
    plane->size = {40, 0.02f, 40};
    plane->isTrigger = true;
    b->plane = plane;
    for (int i = 0; i < 15; ++i) {
      auto* o = engine::CreateObject("Slot" + std::to_string(i), &root->GetTransform());
      o->SetLayer(kSlotLayer);
      o->GetTransform().SetLocalPosition({kSpacing * float(i % 5), 0, kSpacing * float(i / 5)});
      auto* box = o->AddComponent<engine::BoxCollider>();
      // Boxes of 1.2 on a spacing of 1.5 leave a gap of 0.3, so neighbouring slots never overlap.
      box->size = {1.2f, 0.3f, 1.2f};
      box->isTrigger = true;
      auto* s = o->AddComponent<MergeChampSlot>();
      s->SetCollider(box);
      auto* hl = engine::CreateObject("Highlight", &o->GetTransform());
      hl->SetActive(false);
      s->highlight = hl;
      s->ground = engine::CreateObject("Ground", &o->GetTransform());
      s->appearVFX = engine::CreateObject("Appear", &o->GetTransform())->AddComponent<engine::ParticleSystem>();
      s->mergeVFX = engine::CreateObject("Merge", &o->GetTransform())->AddComponent<engine::ParticleSystem>();
      b->slots.emplace_back(s);
    }
    return b;
  }

  glm::vec2 PixelAt(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
  glm::vec2 PixelOf(int slot) const { return PixelAt(board->SlotAt(slot)->GetTransform().Position()); }
  void Press(glm::vec2 at) { pointer_steps::Press(e, at); }
  void MoveTo(glm::vec2 at) { pointer_steps::MoveTo(e, at); }
  void Release() { pointer_steps::Release(e); }
  void Drag(int from, int to) {
    Press(PixelOf(from));
    MoveTo(PixelOf(to));
    Release();
  }
  // Levels count from 1. The middle index of the family data is the side, 0 for the player and 1
  // for the enemy. Returns the unit now on the slot.
  Champion* Add(int type, int level, int slot) {
    board->AddChampionAtSlot(fam.Data(type, 0, level)->objectTemplate, slot);
    return board->SlotAt(slot)->Unit();
  }

  engine::Engine e;
  // The families are built on the engine, so they must be declared after it; members are created
  // in this order and destroyed in reverse.
  TestFamilies fam{e};
  engine::Camera* camera = nullptr;
  MergeChamp* board = nullptr;
  std::vector<std::string> events;
  Champion* merged = nullptr;
};

TEST_F(MergeChampTest, EqualUnitsMergeIntoTheNextLevel) {
  Champion* a = Add(0, 1, 0);
  Champion* b = Add(0, 1, 1);
  // The merge destroys both units, after which the plain pointers may not be used. The references
  // turn empty instead and can still be tested.
  engine::Ref<Champion> ra(a), rb(b);
  // Adding units raises board changes of its own, which would otherwise mix with those of the
  // drag.
  events.clear();
  // The count is shared and keeps growing, so the check compares against its value from before the
  // drag.
  const int heavy = BoardHaptics::Count(BoardHaptics::Kind::HeavyImpact);
  Drag(0, 1);
  EXPECT_FALSE(board->SlotAt(0)->HasUnit());
  EXPECT_FALSE(board->SlotAt(0)->Collider()->Enabled());
  Champion* n = board->SlotAt(1)->Unit();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n, merged);
  // Unlike a plain merge that upgrades one of the pair, this one replaces both with a new unit
  // built from the next level's data.
  EXPECT_EQ(n->soData, fam.Data(0, 0, 2));
  EXPECT_EQ(n->Level(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"mergeDone", "boardChange"}));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(n->animator->TriggerCount(Champion::Anim().land), 1);
  EXPECT_TRUE(board->ChampSlotAt(1)->mergeVFX->IsEmitting());
  EXPECT_GT(BoardHaptics::Count(BoardHaptics::Kind::HeavyImpact), heavy);
  // Slot 0 reads 000 and slot 1 reads 002, which is type 0 at level 2.
  EXPECT_EQ(board->SerializePositioning().substr(0, 6), "000002");
}

TEST_F(MergeChampTest, UnitsThatMayNotMergeSwap) {
  // A merge needs the same type, the same level and a level above it. Each case breaks one of
  // these; level 12 is the last of its family.
  struct Case {
    const char* what;
    int typeA, levelA, typeB, levelB;
  } cases[] = {{"equal units at the top level", 0, 12, 0, 12},
               {"melee on ranged of the same level", 0, 3, 1, 3},
               {"level 1 on level 3 of one family", 0, 1, 0, 3},
               {"level 3 on level 1 of one family", 1, 3, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    board->ClearAllChampion();
    Champion* a = Add(k.typeA, k.levelA, 5);
    Champion* b = Add(k.typeB, k.levelB, 6);
    Drag(5, 6);
    // These stop the case at once, since the position checks that follow rely on b being on slot
    // 5.
    ASSERT_EQ(board->SlotAt(6)->Unit(), a) << "no merge: both units still there";
    ASSERT_EQ(board->SlotAt(5)->Unit(), b);
    // The displaced unit slides over from the slot it left, then rests on its new one.
    const glm::vec3 rest = board->SlotAt(5)->GetTransform().Position();
    EXPECT_GT(glm::distance(b->GetTransform().Position(), rest), 0.1f);
    // 20 frames are 0.32 s, enough for the slide to finish.
    for (int i = 0; i < 20; ++i) e.Step(0.016f);
    EXPECT_EQ(b->GetTransform().Position(), rest);
  }
}

// The enemy board's units face the player's: added and merged units are turned about their up axis.
TEST_F(MergeChampTest, FlipFaceOnAddTurnsAddedAndMergedUnitsAround) {
  // Taken before the flip is turned on, as the direction to compare with; slot 9 keeps this unit
  // away from the drag.
  const glm::vec3 plain = Add(0, 1, 9)->GetTransform().Forward();
  board->flipFaceOnAdd = true;
  Champion* a = Add(0, 1, 0);
  Add(0, 1, 1);
  // A dot product of -1 between two unit directions means exactly opposite.
  EXPECT_NEAR(glm::dot(a->GetTransform().Forward(), plain), -1.f, 1e-4f) << "an added unit";
  Drag(0, 1);
  ASSERT_TRUE(board->SlotAt(1)->HasUnit());
  EXPECT_NEAR(glm::dot(board->SlotAt(1)->Unit()->GetTransform().Forward(), plain), -1.f, 1e-4f) << "a merged unit";
  // A half turn about a level axis would also reverse the forward direction but leave the unit on
  // its head.
  EXPECT_NEAR(board->SlotAt(1)->Unit()->GetTransform().Up().y, 1.f, 1e-4f) << "still upright";
}

TEST_F(MergeChampTest, DropAnimatesFromAboveAndRestoresTheUnit) {
  Champion* a = Add(0, 1, 2);
  Press(PixelOf(2));
  EXPECT_TRUE(a->animator->GetBool(Champion::Anim().drag));
  // While carried, the unit is drawn with an outline width other than its usual one; the drop has
  // to bring the old width back.
  EXPECT_NE(a->outline->rends[0]->DrawnMaterial()->GetFloat("_OtlWidth"), a->outline->BaseOutlineWidth());
  MoveTo(PixelOf(8));
  EXPECT_TRUE(board->ChampSlotAt(8)->highlight->ActiveSelf());
  Release();
  const glm::vec3 slotPos = board->SlotAt(8)->GetTransform().Position();
  EXPECT_GT(a->GetTransform().Position().y, slotPos.y + 0.3f);  // raised, falling back
  // 0.24 s, long enough for the fall to end on the slot.
  for (int i = 0; i < 15; ++i) e.Step(0.016f);
  EXPECT_NEAR(glm::distance(a->GetTransform().Position(), slotPos), 0.f, 1e-4f);
  EXPECT_FALSE(a->animator->GetBool(Champion::Anim().drag));
  EXPECT_FLOAT_EQ(a->outline->rends[0]->DrawnMaterial()->GetFloat("_OtlWidth"), a->outline->BaseOutlineWidth());
  EXPECT_FALSE(board->ChampSlotAt(8)->highlight->ActiveSelf());
}

TEST_F(MergeChampTest, NearestSlotChangesPlayTheMatchingHaptic) {
  int hovered = 0;
  board->hoveringHaptic = [&] { ++hovered; };
  Add(0, 2, 0);
  // An equal unit, so that carrying the first one over it offers a merge.
  Add(0, 2, 2);
  Press(PixelOf(0));
  // A small move within its own slot must play nothing, as the count of 1 after the next move
  // shows.
  MoveTo(PixelOf(0) + glm::vec2(3, 0));
  const int heavy = BoardHaptics::Count(BoardHaptics::Kind::HeavyImpact);
  MoveTo(PixelOf(1));
  EXPECT_EQ(hovered, 1);  // empty slot
  MoveTo(PixelOf(2));
  // Over a unit it can merge with, the board plays the heavy impact and not the hover tick.
  EXPECT_EQ(BoardHaptics::Count(BoardHaptics::Kind::HeavyImpact), heavy + 1);
  MoveTo(PixelOf(2) + glm::vec2(2, 0));  // same nearest slot: nothing new
  EXPECT_EQ(BoardHaptics::Count(BoardHaptics::Kind::HeavyImpact), heavy + 1);
  MoveTo(PixelOf(0));
  EXPECT_EQ(hovered, 2);  // back over its own slot
  Release();
}

TEST_F(MergeChampTest, ForceEndDraggingPutsTheUnitBackSilently) {
  Champion* a = Add(1, 1, 3);
  Press(PixelOf(3));
  MoveTo(PixelOf(9));
  ASSERT_TRUE(board->ChampSlotAt(9)->highlight->ActiveSelf());
  // Drops the event from adding the unit, so that an empty list at the end means the forced stop
  // raised none.
  events.clear();
  board->ForceEndDragging();
  EXPECT_EQ(board->DraggingUnit(), nullptr);
  EXPECT_EQ(board->SlotAt(3)->Unit(), a);
  EXPECT_EQ(a->GetTransform().Position(), board->SlotAt(3)->GetTransform().Position());
  // Nothing of the carry is left: no lit slot, no carry outline, no carry pose.
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(board->ChampSlotAt(i)->highlight->ActiveSelf()) << i;
  EXPECT_FLOAT_EQ(a->outline->rends[0]->DrawnMaterial()->GetFloat("_OtlWidth"), a->outline->BaseOutlineWidth());
  EXPECT_FALSE(a->animator->GetBool(Champion::Anim().drag));
  // The button was still held during the forced stop. Letting go now must not end a drag that no
  // longer exists.
  Release();
  EXPECT_TRUE(events.empty());
}

// A unit still carried when the fight starts is put back on its slot first and fights from there.
TEST_F(MergeChampTest, TheFightStartsWithACarriedUnitBackOnItsSlot) {
  // Puts a level 1 unit on slot 1 of the saved board, from which the mode fills the player's
  // board.
  PlayerSave::SetPlayerBoard("000001" + std::string(39, '0'));
  auto* root = engine::CreateObject("Gameplay");
  auto* mode = root->AddComponent<GPMerge>();
  auto* exec = root->AddComponent<GPExecutor>();
  exec->SetGameplay(mode);
  mode->isTest = true;
  mode->testGLD = "001" + std::string(42, '0');
  MergeChamp* enemy = MakeBoard("EnemyBoard", ChampionOrigin::Team::Enemy, {0, 0, 10});
  mode->playerBoard = board;
  mode->enemyBoard = enemy;
  // The boards are assigned before these steps because the mode loads its units into them as it
  // starts.
  for (int i = 0; i < 3; ++i) e.Step(0.016f);
  Champion* a = board->SlotAt(1)->Unit();
  ASSERT_NE(a, nullptr);
  Press(PixelOf(1));
  MoveTo(PixelOf(7));
  ASSERT_EQ(board->DraggingUnit(), a);
  // Starting the fight in the middle of a carry is the point of the case: the unit must be back on
  // slot 1 before the fight takes it over.
  exec->StartGame();
  EXPECT_EQ(board->DraggingUnit(), nullptr);
  EXPECT_EQ(board->SlotAt(1)->Unit(), a);
  EXPECT_NEAR(glm::distance(a->GetTransform().Position(), board->SlotAt(1)->GetTransform().Position()), 0.f, 1e-4f)
      << "on the ground, not in mid-air";
  EXPECT_FALSE(a->animator->GetBool(Champion::Anim().drag));
  EXPECT_NE(a->state, Champion::State::DISABLE) << "in the fight";
  Release();
}

TEST_F(MergeChampTest, LoadedAndMergedUnitsShowTheirLevelLabelAlike) {
  // Units whose label is visible as built, as the game's unit template makes them.
  for (ChampionData* d : {fam.Data(0, 0, 1), fam.Data(0, 0, 2)})
    d->objectTemplate = engine::ObjectTemplate{d->unique_name, [this, d](engine::SceneObject& r) {
                                                 // The replaced template leaves the label switched
                                                 // on, so with labels turned off the board itself has
                                                 // to hide it on every path that makes a unit.
                                                 fam.BuildUnit(r, d, false);
                                                 r.GetComponent<Champion>()->levelLabel =
                                                     engine::CreateObject("LevelLabel", &r.GetTransform())
                                                         ->AddComponent<engine::TextLabel3D>();
                                               }};
  auto shown = [this](int slot) { return board->SlotAt(slot)->Unit()->levelLabel->GetSceneObject().ActiveSelf(); };
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    board->showLevelLabel = show;
    board->DeserializePositioning("001001" + std::string(39, '0'));
    e.Step(0.016f);
    EXPECT_EQ(shown(0), show) << "loaded";
    Drag(0, 1);
    ASSERT_EQ(board->SlotAt(1)->Unit()->Level(), 2);
    EXPECT_EQ(shown(1), show) << "merged";
    // Writes the board out and loads it again, so the merged unit is rebuilt through the loading
    // path and must look the same.
    board->DeserializePositioning(board->SerializePositioning());
    EXPECT_EQ(shown(1), show) << "the merged unit after a reload";
  }
}

TEST_F(MergeChampTest, AddingByFamilyAndOnAFullBoard) {
  board->AddChampionAtFirstEmptySlot(1);
  board->AddChampionAtLastEmptySlot(0);
  // On an empty board the first search gives slot 2, the middle of the first row, and the last
  // search gives slot 12, the middle of the last row.
  EXPECT_EQ(board->SlotAt(2)->Unit()->soData, fam.Data(1, 0, 1));
  EXPECT_EQ(board->SlotAt(12)->Unit()->soData, fam.Data(0, 0, 1));
  EXPECT_TRUE(board->ChampSlotAt(2)->appearVFX->IsEmitting());
  // Two units are there already, so 13 more fill all 15 slots.
  for (int i = 0; i < 13; ++i) board->AddChampionAtFirstEmptySlot(0);
  events.clear();
  // On a full board, or with a null slot, adding and removing do nothing and raise no event.
  board->AddChampionAtFirstEmptySlot(0);
  board->AddChampionAtLastEmptySlot(1);
  board->AddChampionAtSlot(fam.Data(0, 0, 1)->objectTemplate, nullptr);
  board->RemoveChampionAtSlot(nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(board->GetEmptySlotCount(), 0);
}

TEST_F(MergeChampTest, SerializeWritesTypeAndTwoDigitLevel) {
  EXPECT_EQ(board->SerializePositioning(), kEmpty);
  Add(1, 12, 0);
  Add(0, 3, 14);
  // Type 1 at level 12 becomes 112 and type 0 at level 3 becomes 003, with the 13 empty slots
  // between them as 39 zeros.
  EXPECT_EQ(board->SerializePositioning(), "112" + std::string(39, '0') + "003");
}

TEST_F(MergeChampTest, DeserializeReadsBoardsBack) {
  // Text that is merely short is accepted: 44 characters hold 14 whole triples, the two left over
  // are ignored, and slot 14 stays empty.
  struct Case {
    const char* what;
    std::string in;
    std::string out;  // serialised after loading
  } cases[] = {
      {"default player board", "000000001" + std::string(36, '0'), "000000001" + std::string(36, '0')},
      {"tutorial board", "000101000000000000000000000000000000001000000", "000101000000000000000000000000000000001000000"},
      {"type with level 00 is empty", "100" + std::string(42, '0'), kEmpty},
      {"44 characters fill slots 0 to 13", std::string(39, '0') + "00101", std::string(39, '0') + "001000"},
      {"empty text", "", kEmpty},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::LogCapture log;
    board->DeserializePositioning(k.in);
    EXPECT_EQ(board->SerializePositioning(), k.out);
    // None of these inputs counts as malformed, so loading them logs nothing.
    EXPECT_EQ(log.Entries().size(), 0u);
  }
}

TEST_F(MergeChampTest, EnemyBoardReadsEnemyFamilies) {
  MergeChamp* enemy = MakeBoard("EnemyBoard", ChampionOrigin::Team::Enemy, {0, 0, 10});
  e.Step(0.016f);
  enemy->DeserializePositioning("103" + std::string(42, '0'));
  // The same triple means a different unit on this board: type 1 at level 3 is taken from the
  // enemy side's data.
  EXPECT_EQ(enemy->SlotAt(0)->Unit()->soData, fam.Data(1, 1, 3));
}

TEST_F(MergeChampTest, LoadingIsQuietButReportsEveryChange) {
  // A unit already on the board, which the load has to clear away.
  Add(0, 1, 4);
  for (int i = 0; i < 20; ++i) e.Step(0.1f);  // let the appear puff finish
  events.clear();
  board->DeserializePositioning("001002" + std::string(33, '0') + "101000000");
  // Every slot reports its clearing, even though only slot 4 held a unit.
  EXPECT_EQ(events.size(), 15u + 3u);  // every slot cleared, then every unit added
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(board->ChampSlotAt(i)->appearVFX->IsEmitting()) << i;
  // The appear effect is silent during a load but must be left switched on for units added later.
  EXPECT_TRUE(board->playAppearVFX);
}

TEST_F(MergeChampTest, MalformedStringsSkipTripleByTripleWithOneWarning) {
  // A bad triple leaves its own slot empty and does not shift the ones after it. In 013102, level
  // 13 does not exist, so slot 0 is skipped and 102 still lands on slot 1. Triples past the
  // fifteenth are dropped.
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"type digit 2", "201001" + std::string(39, '0'), "000001" + std::string(39, '0')},
      {"type not a digit", "x01001" + std::string(39, '0'), "000001" + std::string(39, '0')},
      {"level beyond the family", "013102" + std::string(39, '0'), "000102" + std::string(39, '0')},
      {"level not digits", "0a1" + std::string(39, '0') + "002", std::string(42, '0') + "002"},
      {"more triples than slots", std::string(42, '0') + "001" + "001002", std::string(42, '0') + "001"},
      {"several faults at once", "9991-1" + std::string(36, '0') + "101", std::string(42, '0') + "101"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::LogCapture log;
    board->DeserializePositioning(k.in);
    EXPECT_EQ(board->SerializePositioning(), k.out);
    // One warning covers the whole string, however many triples were bad.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
  }
}

TEST_F(MergeChampTest, HoverHighlightFollowsThePointerWhileIdle) {
  board->highlightOnHover = true;
  Add(0, 1, 6);
  Add(0, 1, 7);
  MoveTo(PixelOf(6));
  EXPECT_EQ(board->hoveringSlot.Get(), board->SlotAt(6));
  EXPECT_TRUE(board->ChampSlotAt(6)->highlight->ActiveSelf());
  MoveTo(PixelOf(7));
  EXPECT_FALSE(board->ChampSlotAt(6)->highlight->ActiveSelf());
  EXPECT_TRUE(board->ChampSlotAt(7)->highlight->ActiveSelf());
  // With nothing being carried, only occupied slots light up; during a drag an empty slot under
  // the unit is lit as well.
  MoveTo(PixelOf(8));  // empty slot: nothing hovered
  EXPECT_EQ(board->hoveringSlot.Get(), nullptr);
  EXPECT_FALSE(board->ChampSlotAt(7)->highlight->ActiveSelf());
}

}  // namespace
