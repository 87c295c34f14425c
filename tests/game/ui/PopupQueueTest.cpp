// Popups one at a time: one asked for while another is up waits for it, and is recorded only
// when it really shows; Escape closes the top panel or popup as its close button would.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/PopupQueue.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

const char* kReturning =
    "set tut_first_fight 1\nset tut_first_buy_unit 1\nset tut_second_buy_unit 1\nset tut_first_merge 1\n"
    "set is_init_once 1\n";

bool Shown(MainSceneHarness& h, const char* name) {
  engine::SceneObject* o = h.e.FindObject(name);
  return o && o->ActiveInHierarchy();
}

TEST(PopupQueue, TheRatePromptWaitsBehindTheBonusOfferAndIsRecordedWhenSeen) {
  MainSceneHarness h;
  // Level 5 offers the first bonus level and asks for a rating.
  ASSERT_EQ(h.Run(std::string(kReturning) + "set current_game_level 4\nscene Main\nframes 3\n"), "");
  EXPECT_TRUE(Shown(h, "bonusLevelPopup"));
  EXPECT_FALSE(Shown(h, "ratePopup"));
  EXPECT_EQ(h.e.Store().GetInt("latest_rate_level", 0), 0);

  ASSERT_EQ(h.Run("click bonusOfferPlayBtn\nframes 1\n"), "");  // the free offer has no skip
  ASSERT_EQ(h.Run("scene Main\nframes 3\n"), "");                // back at level 5 later
  EXPECT_FALSE(Shown(h, "bonusLevelPopup"));
  EXPECT_TRUE(Shown(h, "ratePopup"));
  EXPECT_EQ(h.e.Store().GetInt("latest_rate_level", 0), 5);
}

TEST(PopupQueue, AWaitingPopupShowsOnceTheOneUpCloses) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run(std::string(kReturning) + "set current_game_level 9\nscene Main\nframes 3\n"),
            "");
  ASSERT_TRUE(Shown(h, "bonusLevelPopup"));
  EXPECT_FALSE(Shown(h, "ratePopup"));
  ASSERT_EQ(h.Run("click bonusOfferCloseBtn\nframes 1\n"), "");
  EXPECT_FALSE(Shown(h, "bonusLevelPopup"));
  EXPECT_TRUE(Shown(h, "ratePopup"));
  EXPECT_EQ(h.e.Store().GetInt("latest_rate_level", 0), 10);
  ASSERT_EQ(h.Run("key escape\nframes 1\n"), "");
  EXPECT_FALSE(Shown(h, "ratePopup"));
}

// Each panel a player opens closes again with Escape, the settings panel with the game resumed.
TEST(PopupQueue, EscapeClosesEachPanel) {
  MainSceneHarness h;
  ASSERT_EQ(h.Run(std::string(kReturning) + "set current_game_level 12\nset latest_rate_level 13\nscene Main\nframes 3\n"),
            "");
  const struct {
    const char* open;
    const char* panel;
  } cases[] = {{"settingsBtn", "settingsPanel"}, {"cardsBtn", "cardsPanel"}, {"bonusBtn", "bonusPanel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_EQ(h.Run(std::string("click ") + c.open + "\nframes 1\n"), "");
    ASSERT_TRUE(Shown(h, c.panel));
    ASSERT_EQ(h.Run("key escape\nframes 1\n"), "");
    EXPECT_FALSE(Shown(h, c.panel));
    EXPECT_EQ(h.e.GetTime().timeScale, 1);
  }
  // With nothing up, Escape does nothing.
  ASSERT_EQ(h.Run("key escape\nframes 1\n"), "");
  EXPECT_EQ(h.e.GetTime().timeScale, 1);
}

}  // namespace
