/*
 * Drives the tutorial through scripts on a real engine and reads the outcome from JSON dumps. Each
 * test, or each row of a case table, builds its own MainSceneHarness, sets up the store with `set`
 * lines, loads a scene, and compares the dump's step, shown controls, boards, unit hit points or
 * store. The store has to be filled before the `scene` line, because the load picks the step from
 * the saved flags and level. Boards are strings of 45 digits, three for each of 15 slots, with 000
 * for an empty slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/GPMerge.h"
#include "game/gameplay/GameTutorial.h"
#include "game/scenes/MainScene.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

using nlohmann::json;

// Ends in a newline, as further commands are appended straight after it. Flags(1, 0, 0, 0) marks
// the first fight as done and the three later steps as open.
std::string Flags(int fight, int buy, int second, int merge) {
  return "set tut_first_fight " + std::to_string(fight) + "\nset tut_first_buy_unit " + std::to_string(buy) +
         "\nset tut_second_buy_unit " + std::to_string(second) + "\nset tut_first_merge " + std::to_string(merge) + "\n";
}

// Tells whether the dump's `shown` list holds the name, by exact match.
bool Shows(const json& d, const char* name) {
  for (const auto& s : d["shown"])
    if (s == name) return true;
  return false;
}

// Which step a level load runs, by the flags and the level; and what the HUD then offers.
TEST(GameTutorial, EachLoadRunsTheFirstStepThatApplies) {
  // A null `step` stands for a load that runs no tutorial step. The first_merge row expects
  // exactly the board saved below, with units in slots 12 and 13, so that step must keep it.
  struct Case {
    std::string flags;
    int level;
    json step;
    bool fight, realBuy;
    std::string board;  // expected player board, empty: whatever was saved
  } cases[] = {
      {Flags(0, 0, 0, 0), 0, "first_fight", true, false, ""},  // fights with the saved board
      {Flags(1, 0, 0, 0), 0, "first_buy_unit", false, false, GameTutorial::kFirstBuyBoard},
      {Flags(1, 1, 0, 0), 0, "first_level_replay", true, false, ""},
      {Flags(1, 1, 0, 0), 1, "second_buy_unit", false, false, GameTutorial::kSecondBuyBoard},
      {Flags(1, 1, 1, 0), 4, "first_merge", false, false, "000000000000000000000000000000000000001001000"},
      {Flags(1, 1, 1, 1), 4, nullptr, true, true, ""},
      {Flags(1, 1, 1, 1), 0, nullptr, true, true, ""},  // flags from a set-up: the normal game
  };
  for (const auto& c : cases) {
    // A new engine for each row, so no flag or board of an earlier row reaches this load.
    MainSceneHarness h;
    const std::string saved = "set player_board str:000000000000000000000000000000000000001001000\n";
    ASSERT_EQ(h.Run(c.flags + saved + "set current_game_level " + std::to_string(c.level) + "\nscene Main\nframes 5\ndump\n"), "");
    const json d = h.Dumps().back();
    SCOPED_TRACE(c.flags + " level " + std::to_string(c.level));
    EXPECT_EQ(d["tutorial"]["step"], c.step);
    EXPECT_EQ(Shows(d, "startBtn"), c.fight);
    EXPECT_EQ(Shows(d, "buyUnitBtnGroup"), c.realBuy);
    // An empty `board` skips only this check; the comparison with the store below still runs for
    // the row.
    if (!c.board.empty()) EXPECT_EQ(d["playerBoard"], c.board);
    EXPECT_EQ(d["store"]["player_board"], d["playerBoard"]) << "a tutorial board replaces the saved one";
  }
}

// Each tutorial purchase lands on its fixed slot, whatever the board's first empty slot is:
// the ranged unit on slot 1 beside the melee unit of slot 2, the second melee unit on slot 13.
TEST(GameTutorial, TheTutorialPurchasesLandOnTheirFixedSlots) {
  struct Case {
    std::string flags;
    int level;
    const char* button;
    const char* board;
  } cases[] = {
      {Flags(1, 0, 0, 0), 0, "buyTinselBtn", "000101001000000000000000000000000000000000000"},
      {Flags(1, 1, 0, 0), 1, "buyGruffoBtn", "000101000000000000000000000000000000001001000"},
  };
  // Neither row sets a board, so the tutorial's own board is what the purchase adds to. In the
  // second row slot 0 stays 000 although it is free, and the new 001 goes to slot 13, characters
  // 39 to 41.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    MainSceneHarness h;
    ASSERT_EQ(h.Run(c.flags + "set coin 100000\nset current_game_level " + std::to_string(c.level) +
                    "\nscene Main\nframes 5\nclick " + c.button + "\nframes 5\ndump\n"),
              "");
    EXPECT_EQ(h.Dumps().back()["playerBoard"], c.board);
  }
}

// Loads the scene twice in one engine: first on a fresh save, then with the tutorial flags set and
// level 1. The same enemy has 45 hit points in the first load and 90 in the second, half against
// full.
TEST(GameTutorial, OnlyTheFirstLevelFightsWeakenedEnemies) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("scene Main\nframes 5\ndump\n" + Flags(1, 1, 1, 1) + "set current_game_level 1\nscene Main\nframes 5\ndump\n"), "");
  const auto d = h.Dumps();
  const json weak = d[0]["fight"]["units"][1], normal = d[1]["fight"]["units"][1];
  // Makes sure index 1 is an enemy before its hit points are compared.
  ASSERT_EQ(weak["team"], 1);
  EXPECT_EQ(weak["hp"], 45);
  EXPECT_EQ(normal["hp"], 90);
  EXPECT_EQ(d[0]["enemyBoard"], d[1]["enemyBoard"]) << "a weakened unit keeps its family and level";
}

TEST(GameTutorial, TheFirstFightEndsWithAResultButtonNotWithTheFight) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("scene Main\nframes 5\nclick startBtn\nwait 30\nwait 4.5\ndump\nclick getBtn\ndump\n"), "");
  const auto d = h.Dumps();
  EXPECT_EQ(d[0]["fight"]["won"], true);
  // The key must be absent, not merely 0: winning alone stores nothing, and the flag appears only
  // once getBtn is clicked.
  EXPECT_FALSE(d[0]["store"].contains("tut_first_fight"));
  EXPECT_EQ(d[1]["store"]["tut_first_fight"], 1);
}

TEST(GameTutorial, SkipTutorialHidesNothingAndChangesNothing) {
  MainSceneHarness h;
  // Registered before the script's `scene Main`, so that load already runs with the tutorial
  // skipped. The save is fresh, which would otherwise start first_fight and give the enemy 45 hit
  // points instead of 90.
  AddMainSceneExtension([](MainSceneParts& parts) {
    if (GameTutorial* t = parts.mode->tutorial.Get()) t->skipTutorial = true;
  });
  ASSERT_EQ(h.Run("scene Main\nframes 5\ndump\n"), "");
  const json d = h.Dumps().back();
  EXPECT_EQ(d["tutorial"]["step"], nullptr);
  EXPECT_TRUE(Shows(d, "buyUnitBtnGroup"));
  EXPECT_TRUE(Shows(d, "startBtn"));
  EXPECT_EQ(d["fight"]["units"][1]["hp"], 90);
}

TEST(GameTutorial, TheDrawHintShowsUntilTheFirstBonusWinIsContinued) {
  MainSceneHarness h;
  // Three dumps: the first bonus load, the state after winning and continuing, and a second bonus
  // load. The middle one shows the stored 0 that keeps the hint out of the third.
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndump\ndraw 0 1 2 3 4\nwait 60\nclick getBtn\nwait 3\ndump\n"
                  "scene Bonus\nframes 5\ndump\n"),
            "");
  const auto d = h.Dumps();
  EXPECT_EQ(d[0]["texts"]["drawHintTxt"], "DRAW A PATH TO MERGE!");
  EXPECT_EQ(d[1]["store"]["play_draw_mode_first_time"], 0);
  EXPECT_FALSE(d[2]["texts"].contains("drawHintTxt"));
}

}  // namespace
