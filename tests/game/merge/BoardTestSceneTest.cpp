/*
 * Builds the board bench scene on the loaded content and plays it as a user would, by keys and
 * mouse. Keys put units on both boards, a drag projected through the main camera merges two of
 * them, and the board's serialised text is compared after each stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameApp.h"
#include "game/battle/Champion.h"
#include "game/data/ContentLoader.h"
#include "game/merge/MergeChamp.h"
#include "game/scenes/BoardTestScene.h"

namespace {

// The bench scene on the shipped content: keys add units, the mouse merges them through the
// camera, and the animation keys run without faults.
TEST(BoardTestSceneTest, KeysAddUnitsAndTheMouseMergesThem) {
  engine::Engine e;
  std::string error;
  ASSERT_TRUE(game::LoadContent(MB_CONTENT_DIR, e, &error)) << error;
  game::SetUpGame(e);
  engine::Scene& scene = *e.Scenes().CreateScene("Boards");
  BuildBoardTestScene(scene);
  e.Step(0.016f);
  auto boards = e.FindAll<MergeChamp>(true);
  ASSERT_EQ(boards.size(), 2u);
  // The search result is matched by team, so the order of the two boards does not matter.
  MergeChamp* player = boards[0]->team == ChampionOrigin::Team::Player ? boards[0] : boards[1];
  MergeChamp* enemy = player == boards[0] ? boards[1] : boards[0];
  auto key = [&](const char* k) {
    e.GetInput().QueueKey(k, true);
    e.Step(0.016f);
    e.GetInput().QueueKey(k, false);
    e.Step(0.016f);
  };
  key("1");
  key("1");
  key("4");
  // Three characters describe a slot, one for the type and two for the level. Both units are type
  // 0, level 1, on slots 1 and 2.
  EXPECT_EQ(player->SerializePositioning().substr(0, 9), "000001001");
  EXPECT_EQ(enemy->SerializePositioning().substr(0, 9), "000000101");

  auto* cam = engine::Camera::Main();
  auto pixel = [&](int slot) { return glm::vec2(cam->WorldToScreenPoint(player->SlotAt(slot)->GetTransform().Position())); };
  e.GetInput().QueuePointerMove(pixel(1));
  e.GetInput().QueueButton(0, true);
  e.Step(0.016f);
  for (int i = 1; i <= 10; ++i) {
    e.GetInput().QueuePointerMove(glm::mix(pixel(1), pixel(2), i / 10.f));
    e.Step(0.016f);
  }
  e.GetInput().QueueButton(0, false);
  e.Step(0.016f);
  EXPECT_EQ(player->SerializePositioning().substr(0, 9), "000000002");

  // None of these keys may change which units stand where.
  for (const char* k : {"a", "r", "r", "g", "g", "l", "h", "o", "o", "v", "d", "x", "p"}) {
    key(k);
    for (int i = 0; i < 30; ++i) e.Step(0.016f);
  }
  EXPECT_EQ(player->SerializePositioning().substr(0, 9), "000000002");
  key("c");
  EXPECT_EQ(player->SerializePositioning(), std::string(45, '0'));
}

}  // namespace
