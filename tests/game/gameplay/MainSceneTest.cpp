/*
 * Plays the main scene through script commands as a user would and checks the dumps or the error
 * text that come back. A test builds a MainSceneHarness, prepares the store, loads the scene and
 * then clicks, drags, draws or presses a key. Successive runs on one harness continue with the
 * same scene and the same list of dumps, so later steps depend on what earlier ones left open or
 * closed. Run returns an empty string on success, which is why expected refusals are checked by
 * searching its text.
 */
#include <gtest/gtest.h>

#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

TEST(MainScene, AFreshSaveShowsLevelOneWithItsBoardsAndHud) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("scene Main\nframes 5\ndump\n"), "");
  auto d = h.Dumps().at(0);
  EXPECT_EQ(d["level"], 0);
  EXPECT_EQ(d["playerBoard"], PlayerSave::kDefaultPlayerBoard);
  // 45 zeros are 15 empty slots, so this asks for at least one enemy.
  EXPECT_NE(d["enemyBoard"], std::string(45, '0'));
  // The stored level counts from 0, the title from 1.
  EXPECT_EQ(d["texts"]["levelTitleTxt"], "Level 1");
  EXPECT_EQ(d["texts"]["goldTxt"], "0");
}

TEST(MainScene, AClickThatCannotHappenIsAScriptErrorNamingTheButton) {
  MainSceneHarness h;
  const std::string hidden = h.Run("scene Main\nframes 5\nclick claimBtn\n");
  EXPECT_NE(hidden.find("claimBtn"), std::string::npos) << hidden;
  // The refused click is the third line of the text, and the error must point there.
  EXPECT_NE(hidden.find("test.script:3"), std::string::npos) << hidden;
  const std::string unknown = h.Run("click noSuchBtn\n");
  EXPECT_NE(unknown.find("noSuchBtn"), std::string::npos) << unknown;
  // Slots run from 0 to 14, so 99 does not exist. Slot 5 does exist but is empty on the default
  // board, which gives a different message.
  EXPECT_NE(h.Run("drag 2 99\n").find("slot 99"), std::string::npos);
  EXPECT_NE(h.Run("drag 5 6\n").find("no unit"), std::string::npos);
  EXPECT_NE(h.Run("wheel 4 0.5\n").find("x4"), std::string::npos) << "no result screen to wait for";
}

// A popup stops a click on what lies under it as it stops a tap; its own buttons and switches
// stay clickable, and once it closes the button under it is clickable again.
TEST(MainScene, AClickUnderAnOpenPopupIsAScriptErrorNamingThePopup) {
  MainSceneHarness h;
  // The flags keep the tutorial from replacing the board, whose equal units in slots 2 and 7 make
  // the first case's drag a merge that opens mergePanel.
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
                  "set is_init_once 1\nset player_board str:000000001000000000000001000000000000000000000\n"
                  "scene Main\nframes 5\n"), "");
  struct Case {
    const char* open;   // script that opens the popup
    const char* under;  // a control under it
    const char* popup;  // the name the error gives
    const char* own;    // the popup's own controls, then its close
  } cases[] = {{"drag 7 2", "click startBtn", "mergePanel", "click mergePanelCloseBtn"},
               {"click settingsBtn", "click buyUnitBtn0", "settings", "click soundToggle\nclick soundToggle\nclick settingsCloseBtn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    ASSERT_EQ(h.Run(std::string(c.open) + "\n"), "");
    const std::string refused = h.Run(std::string("frames 1\n") + c.under + "\n");
    EXPECT_NE(refused.find("test.script:2:"), std::string::npos) << refused;
    // No closing quote is searched for, so a longer object name that starts with the popup's name
    // matches too.
    EXPECT_NE(refused.find(std::string("covered by '") + c.popup), std::string::npos) << refused;
    // Ends with the popup's close button, so the next case starts with nothing open.
    EXPECT_EQ(h.Run(std::string(c.own) + "\n"), "");
  }
  ASSERT_EQ(h.Run("dump\nclick buyUnitBtn0\ndump\n"), "");
  const auto d = h.Dumps();
  // The buy lies between the last two dumps, so their boards must differ.
  EXPECT_NE(d.at(d.size() - 1)["playerBoard"], d.at(d.size() - 2)["playerBoard"]) << "the buy goes through once the popups closed";
}

// The HUD's own buy buttons, as the scene builds them: hidden while the board is full.
TEST(MainScene, TheBuyButtonsHideOnAFullBoardAndComeBackWhenAMergeFreesASlot) {
  MainSceneHarness h;
  std::string full;
  // Fifteen times 001 leaves no slot free, and any two of the units can merge.
  for (int i = 0; i < 15; ++i) full += "001";
  // Dumps once with the full board and once after the merge, with two frames between for the HUD
  // to catch up.
  ASSERT_EQ(h.Run("set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
                  "set player_board " + full + "\nscene Main\nframes 5\ndump\ndrag 0 1\nframes 2\ndump\n"), "");
  const auto dumps = h.Dumps();
  auto shows = [](const nlohmann::json& d) {
    for (const auto& s : d["shown"])
      if (s == "buyUnitBtnGroup") return true;
    return false;
  };
  EXPECT_FALSE(shows(dumps.at(0))) << dumps.at(0)["shown"];
  // The first six digits are slots 0 and 1: the dragged unit has left 000 behind, and its target
  // has risen from 001 to 002.
  EXPECT_EQ(dumps.at(1)["playerBoard"].get<std::string>().substr(0, 6), "000002");
  EXPECT_TRUE(shows(dumps.at(1))) << dumps.at(1)["shown"];
}

TEST(MainScene, DrawAndSpaceMoveTheUnitAndStartTheFight) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run("scene Main\nframes 5\ndraw 2 7 12\ndump\nkey space\ndump\n"), "");
  const auto dumps = h.Dumps();
  // 36 zeros are slots 0 to 11, so the unit from slot 2 now stands on slot 12, the end of the
  // drawn path.
  EXPECT_EQ(dumps.at(0)["playerBoard"], std::string(36, '0') + "001" + std::string(6, '0'));
  // The move is in the store before the fight starts.
  EXPECT_EQ(dumps.at(0)["store"]["player_board"], dumps.at(0)["playerBoard"]);
  EXPECT_EQ(dumps.at(1)["fight"]["started"], true);
  EXPECT_EQ(dumps.at(1)["shown"].size(), 0u);  // the HUD's menus hide for the fight
  EXPECT_EQ(dumps.at(1)["fight"]["units"][0]["name"], "T0-0");
}

TEST(MainScene, TheNewEnvironmentPopupOpensOnLevelElevenAndCloses) {
  MainSceneHarness h;
  // Stored level 10 is level eleven to the player.
  ASSERT_EQ(h.Run("set current_game_level 10\nscene Main\nframes 5\ndump\nclick environmentPopupCloseBtn\ndump\n"), "");
  const auto dumps = h.Dumps();
  // The popup must come first in the list of shown objects; once it is closed, topGroup takes that
  // place.
  EXPECT_EQ(dumps.at(0)["shown"][0], "environmentPopup");
  EXPECT_NE(dumps.at(0)["texts"]["environmentPopupNameText"], "");
  EXPECT_EQ(dumps.at(1)["shown"][0], "topGroup");
}

}  // namespace
