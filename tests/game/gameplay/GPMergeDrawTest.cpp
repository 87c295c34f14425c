/*
 * Runs the bonus mode for one step over boards assembled in code and reads the result back as
 * board strings. The mode makes both boards from its templates; the player's layout then creates a
 * slot for each position in the map, and units go into the active slots. The test checks which
 * slots were filled, the level of the enemy unit, and what was saved for the bonus level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/data/LevelBonusData.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/merge/MergeDrawBonus.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// The mode over hand-made boards: a bonus map of four slots whose slot template leaves every
// second slot inactive, and an enemy board of two slots, the second inactive.
TEST(GPMergeDraw, InactiveSlotsGetNoUnitAndTheEnemyLevelFollowsMergeMaxUnit) {
  engine::Engine e;
  TestFamilies fam(e);
  auto map = std::make_shared<LevelBonusData>();
  // With 5 here, the enemy unit comes out as "004" below.
  map->mergeMaxUnit = 5;
  map->neighborDist = 1.6f;
  // Slots stand 1.5 apart, just under neighborDist; the next but one is at 3, well beyond it.
  map->childPos = {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}};
  fam.db->mapBonusData.push_back(map.get());
  e.Assets().Add(map);
  PlayerSave::SetCurrentBonusLevel(1);  // past the one map: wraps to it

  auto* root = engine::CreateObject("Gameplay");
  auto* mode = root->AddComponent<GPMergeDraw>();
  root->AddComponent<GPExecutor>()->SetGameplay(mode);
  // A shared counter, because the templates are stored and run later: the copies captured by both
  // lambdas must count the same slots.
  auto made = std::make_shared<int>(0);
  mode->playerDefaultBoard = {"Player", [made](engine::SceneObject& o) {
                                auto* draw = o.AddComponent<MergeDraw>();
                                auto* champ = o.AddComponent<MergeChamp>();
                                auto* layout = o.AddComponent<MergeDrawBonus>();
                                layout->mergeDraw = draw;
                                layout->mergeChamp = champ;
                                layout->slot = {"Slot", [made](engine::SceneObject& s) {
                                                  s.AddComponent<MergeChampSlot>();
                                                  // The count is read before it is raised, so slots 0
                                                  // and 2 are active and slots 1 and 3 are not.
                                                  s.SetActive((*made)++ % 2 == 0);
                                                }};
                              }};
  mode->enemyDefaultBoard = {"Enemy", [](engine::SceneObject& o) {
                               o.AddComponent<MergeDraw>();
                               auto* champ = o.AddComponent<MergeChamp>();
                               champ->team = ChampionOrigin::Team::Enemy;
                               for (int i = 0; i < 2; ++i) {
                                 auto* s = engine::CreateObject("Slot", &o.GetTransform());
                                 champ->slots.emplace_back(s->AddComponent<MergeChampSlot>());
                                 s->SetActive(i == 0);
                               }
                             }};
  // The boards are made during this step, so the templates and the saved level must be set before
  // it.
  e.Step(0.016f);
  MergeChamp* player = mode->playerBoard.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->slots.size(), 4u);
  // Three characters a slot: 001, 000, 001, 000. The inactive slots keep their place in the string
  // as empty ones.
  EXPECT_EQ(player->SerializePositioning(), "001000001000");
  EXPECT_EQ(mode->enemyBoard->SerializePositioning(), "004000");
  EXPECT_EQ(mode->Tutorial(), nullptr) << "no hint past the first bonus level";
  // The state is stored under the saved level 1, not under index 0 of the map it wrapped to.
  EXPECT_EQ(PlayerSave::GetLevelBonusState(1), LevelBonusState::Play);
}

}  // namespace
