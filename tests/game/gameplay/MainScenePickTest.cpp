// The pointer on the real main scene: camera, slot boxes and physics, as a player presses.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/data/ChampionData.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

GPMerge* Mode() { return GPExecutor::Instance()->Gameplay<GPMerge>(); }

// Where the middle of a unit's figure is seen.
glm::vec2 FigureMiddle(const Champion& unit) {
  const float scale = unit.soData ? unit.soData->modelScale : 1.f;
  const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(unit.GetTransform().Position() +
                                                                 glm::vec3(0, 0.5f * 1.45f * scale, 0));
  return {p.x, p.y};
}

TEST(MainScenePick, APressOnTheMiddleOfAUnitPicksThatUnitInEveryRow) {
  MainSceneHarness h;
  // Every slot full, levels growing towards the back row, whose units stand in front of the rest.
  ASSERT_EQ(h.Run("set player_board str:003103003103003102002102002102001101001101001\n"
                  "scene Main\nframes 5\n"),
            "");
  MergeChamp* board = Mode()->playerBoard.Get();
  ASSERT_NE(board, nullptr);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(fmt::format("slot {}", i));
    const glm::vec2 at = FigureMiddle(*board->SlotAt(i)->Unit());
    ASSERT_EQ(h.Run(fmt::format("press {} {}\n", at.x, at.y)), "");
    EXPECT_EQ(board->DraggingUnitFromSlot(), board->SlotAt(i));
    ASSERT_EQ(h.Run("release\nframes 2\n"), "");
  }
  EXPECT_EQ(board->SerializePositioning(), "003103003103003102002102002102001101001101001");
}

TEST(MainScenePick, TheEnemyBoardNeverAnswersThePointerAndThePlayerBoardIsFrozenInTheFight) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\nset is_init_once 1\nscene Main\nframes 5\n"), "");
  MergeChamp* enemy = Mode()->enemyBoard.Get();
  ASSERT_NE(enemy, nullptr);
  const std::string before = enemy->SerializePositioning();
  int occupied = -1;
  for (int i = 0; i < 15 && occupied < 0; ++i)
    if (enemy->SlotAt(i)->HasUnit()) occupied = i;
  ASSERT_GE(occupied, 0);
  for (const char* moment : {"before", "during"}) {
    SCOPED_TRACE(moment);
    if (std::string(moment) == "during") ASSERT_EQ(h.Run("key space\n"), "");
    // At the slot itself, where a press on an answering board would surely pick the unit up.
    const glm::vec2 at = engine::Camera::Main()->WorldToScreenPoint(enemy->SlotAt(occupied)->GetTransform().Position());
    const glm::vec2 away = engine::Camera::Main()->WorldToScreenPoint(enemy->SlotAt(occupied == 0 ? 1 : 0)
                                                                          ->GetTransform().Position());
    ASSERT_EQ(h.Run(fmt::format("press {} {}\nmove {} {}\nmove {} {}\n", at.x, at.y, (at.x + away.x) / 2,
                                (at.y + away.y) / 2, away.x, away.y)),
              "");
    EXPECT_EQ(enemy->DraggingUnit(), nullptr) << "nothing picked up while the pointer is held";
    ASSERT_EQ(h.Run("release\nframes 2\n"), "");
    if (std::string(moment) == "before") EXPECT_EQ(enemy->SerializePositioning(), before);
  }
  // The player's board is frozen for the fight as well.
  MergeChamp* player = Mode()->playerBoard.Get();
  const glm::vec2 at = FigureMiddle(*player->SlotAt(2)->Unit());
  ASSERT_EQ(h.Run(fmt::format("press {} {}\n", at.x, at.y)), "");
  EXPECT_EQ(player->DraggingUnit(), nullptr);
  ASSERT_EQ(h.Run("release\n"), "");
}

}  // namespace

namespace {

// The window turned from portrait to landscape mid-level: the next frame lays the HUD and the
// camera out again, and the buttons leave the player's slots free.
TEST(MainSceneLayout, AResizeMidLevelFramesTheBoardsAgainClearOfTheButtons) {
  struct KeepScreen {
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    ~KeepScreen() { engine::Screen::SetSize(w, h); }
  } keep;
  MainSceneHarness h;
  ASSERT_EQ(h.Run("set player_board str:001001001001001001001001001001001001001001001\nscene Main\nframes 3\n"), "");
  for (glm::ivec2 size : {glm::ivec2(960, 540), glm::ivec2(540, 1170)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    engine::Screen::SetSize(size.x, size.y);
    ASSERT_EQ(h.Run("frames 1\ndump\n"), "");
    const auto d = h.Dumps().back();
    ASSERT_EQ(d["screen"], nlohmann::json::array({size.x, size.y}));
    for (const auto& slot : d["slots"]["player"]) {
      ASSERT_FALSE(slot.is_null());
      for (const auto& [name, r] : d["buttons"].items()) {
        const float x = slot[0], y = slot[1];
        EXPECT_FALSE(x >= float(r[0]) && x <= float(r[0]) + float(r[2]) && y >= float(r[1]) &&
                     y <= float(r[1]) + float(r[3]))
            << name << " covers a slot";
      }
    }
    for (const auto& slot : d["slots"]["enemy"]) EXPECT_FALSE(slot.is_null());
  }
}

}  // namespace
