/*
 * Plays the bonus levels and the bonus browser of the main scene through small text scripts. A
 * script sets saved values, loads a scene, draws paths, clicks and waits; its dump commands leave
 * JSON snapshots that the tests then check. Run returns an empty string on success and a message
 * when a step fails, so a button that must not react is tested by a non-empty result. Saved values
 * have to be set before the scene line, since the scene picks its level from them while loading.
 * Level numbers in scripts are zero-based, while the texts on screen count from one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/Champion.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameFormula.h"
#include "game/data/LevelBonusData.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/ui/BonusAds.h"
#include "game/ui/UILevelBonusV2.h"
#include "tests/game/gameplay/MainSceneHarness.h"

namespace {

using nlohmann::json;

// The shipped game: the main scene with its bonus browser, and the bonus scene.
struct BonusHarness : MainSceneHarness {
  // Hands out the shared instance, not a copy, so a test that sets oneHit changes the data the
  // game itself plays with.
  GameDatabase& Db() { return *GameDatabase::Instance(); }
  // Needs a script with a dump to have run first, as back() on an empty list is undefined. The
  // snapshot is returned by value, so it stays usable after later scripts.
  json Last() { return Dumps().back(); }
};

// Puts a space before every index, so the result can follow a command word directly: {0, 1} gives
// " 0 1", and "draw" plus that is "draw 0 1".
std::string Join(const std::vector<int>& path) {
  std::string s;
  for (int i : path) s += " " + std::to_string(i);
  return s;
}

// The longest path through neighbouring slots that visits no slot twice.
std::vector<int> LongestPath(const json& neighbors) {
  // Depth-first search with backtracking from every slot. The time grows steeply with the number
  // of slots and links, which suits only small maps. No slots at all gives an empty path.
  std::vector<int> best, path;
  std::set<int> seen;
  std::function<void()> walk = [&] {
    // The strict comparison keeps the first path found among equally long ones, so the same
    // neighbour lists give the same path on every run.
    if (path.size() > best.size()) best = path;
    // path.back() is read once, when the loop starts, so the pushes made deeper in the recursion
    // do not change which slot's neighbours are being visited.
    for (int j : neighbors[static_cast<size_t>(path.back())])
      if (!seen.contains(j)) {
        seen.insert(j);
        path.push_back(j);
        walk();
        // Undoes both marks after the recursion, so that another branch may use slot j again.
        path.pop_back();
        seen.erase(j);
      }
  };
  for (int i = 0; i < static_cast<int>(neighbors.size()); ++i) {
    // walk reads path.back(), so the path must hold its start slot before the first call.
    path = {i};
    seen = {i};
    walk();
  }
  return best;
}

TEST(BonusScene, TheFirstBonusLevelShowsTheHintUntilThePathBegins) {
  BonusHarness h;
  // "hold" keeps the path unreleased, so the second dump sees the chain 0, 1 before any merge
  // happens.
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndump\ndraw 0 1 hold\ndump\n"), "");
  const auto d = h.Dumps();
  EXPECT_EQ(d[0]["texts"]["levelTitleTxt"], "BONUS 1");
  EXPECT_EQ(d[0]["texts"]["drawHintTxt"], "DRAW A PATH TO MERGE!");
  EXPECT_TRUE(d[0]["texts"].contains("Label")) << "the home button shows before drawing";
  // Boards use three characters a slot: a kind digit (0 for melee) and a two-digit level. Here
  // that is five level-1 melee units against two of level 4.
  EXPECT_EQ(d[0]["playerBoard"], "001001001001001");
  EXPECT_EQ(d[0]["enemyBoard"], "004004") << "mergeMaxUnit 5: enemy melee level 4";
  EXPECT_EQ(d[0]["bonus"]["states"][0], "Play");
  EXPECT_FALSE(d[1]["texts"].contains("drawHintTxt"));
  EXPECT_FALSE(d[1]["texts"].contains("Label")) << "the home button hides once a path is begun";
  EXPECT_EQ(d[1]["drawChain"], json({0, 1}));
}

// A tap on one unit begins and cancels a path: the home button comes back with the release; a
// real path then hides it for good.
TEST(BonusScene, ACancelledPathGivesTheHomeButtonBack) {
  BonusHarness h;
  // The first draw names a single slot and releases it, which must leave the board unmerged; the
  // second joins two slots and counts as a real path.
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndraw 2\nframes 2\ndump\ndraw 0 1\nframes 2\ndump\n"), "");
  const auto d = h.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(d[0]["texts"].contains("Label")) << "a single tap leaves the way home";
  EXPECT_EQ(d[0]["drawChain"], json::array());
  EXPECT_EQ(d[0]["playerBoard"], "001001001001001");
  EXPECT_FALSE(d[1]["texts"].contains("Label")) << "a merging path hides it for good";
}

TEST(BonusScene, LaterBonusLevelsHaveNoHintAndTheirOwnTitleAndEnemy) {
  BonusHarness h;
  ASSERT_EQ(h.Run("set current_bonus_level 2\nscene Bonus\nframes 5\ndump\n"), "");
  const json d = h.Last();
  EXPECT_EQ(d["texts"]["levelTitleTxt"], "BONUS 3");
  EXPECT_FALSE(d["texts"].contains("drawHintTxt"));
  const LevelBonusData* map = h.Db().mapBonusData[2];
  EXPECT_EQ(d["slots"]["player"].size(), map->childPos.size());
  EXPECT_EQ(d["slots"]["enemy"][0]["level"], map->mergeMaxUnit - 1);
  EXPECT_EQ(d["bonus"]["states"][2], "Play");
}

TEST(BonusScene, AWinPaysTheRelatedLevelAndReturnsToTheSameNormalLevel) {
  BonusHarness h;
  const LevelBonusData* ring = h.Db().mapBonusData[1];
  ASSERT_EQ(ring->relatedNormalLevel, 12);
  ASSERT_EQ(h.Run("set current_game_level 7\nset current_bonus_level 1\nscene Bonus\nframes 5\ndraw 0 1 2 3 4 5\n"
                  "wait 90\ndump\nclick getBtn\nwait 3\ndump\n"),
            "");
  const auto d = h.Dumps();
  ASSERT_EQ(d[0]["result"]["type"], "WIN");
  EXPECT_EQ(d[0]["result"]["earned"], GameFormula::Earning(10, true));
  // The literal pins the amount itself; the check above alone would still pass if Earning changed.
  EXPECT_EQ(d[0]["result"]["earned"], 250000);
  EXPECT_EQ(d[1]["scene"], "Main");
  EXPECT_EQ(d[1]["level"], 7);
  // Claiming must pay once: a reward counted twice would show as 500000.
  EXPECT_EQ(d[1]["gold"], 250000);
}

TEST(BonusScene, ALossReplaysTheBonusLevel) {
  BonusHarness h;
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndraw 0 1\nwait 90\ndump\nclick getBtn\nwait 3\ndump\n"), "");
  const auto d = h.Dumps();
  ASSERT_EQ(d[0]["result"]["type"], "LOSE");
  EXPECT_EQ(d[1]["scene"], "Bonus");
  // The board is back to five level-1 units, so the merge made before the loss is not carried into
  // the replay.
  EXPECT_EQ(d[1]["playerBoard"], "001001001001001");
  EXPECT_EQ(d[1]["level"], 0);
}

TEST(BonusScene, OneHitModeLosesAtTheFirstEnemyBlow) {
  BonusHarness h;
  // Set before the scene loads, so the fight is built with the flag already on.
  h.Db().mapBonusData[0]->oneHit = true;
  // The long path that wins this map in the normal mode.
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndraw 0 1 2 3 4\nwait 1.7\ndump\n"), "");
  json units;
  int steps = 0;
  // Goes on one frame at a time to catch the first snapshot in which the fight has ended. The
  // units are kept from that frame; if 600 frames pass without an end, they stay null and the
  // check below the loop fails.
  for (; steps < 600; ++steps) {
    ASSERT_EQ(h.Run("frames 1\ndump\n"), "");
    const json d = h.Last();
    if (d["fight"]["ended"] == true) {
      units = d["fight"]["units"];
      EXPECT_EQ(d["fight"]["won"], false);
      break;
    }
  }
  ASSERT_FALSE(units.is_null()) << "the fight did not end";
  // Both enemies alive and the player's unit felled in one blow, from full health.
  EXPECT_LE(h.Last()["fight"]["damageDealt"], 2 * 469);
  for (const json& u : units) {
    if (u["team"] == 0) {
      EXPECT_EQ(u["state"], "DEAD");
    }
  }
}

// In one-hit mode the first enemy's very first blow fells the whole team at once: the fight is
// lost at that blow.
TEST(BonusScene, OneHitModeEndsTheFightAtTheFirstBlow) {
  BonusHarness h;
  h.Db().mapBonusData[0]->oneHit = true;
  ASSERT_EQ(h.Run("scene Bonus\nframes 5\ndraw 0 1 2 3 4\nwait 1.7\n"), "");
  // The cast gives null if another kind of gameplay is running. Both lists must also hold a
  // champion: front() needs one, and an empty team would count as all dead without any blow.
  auto* mode = dynamic_cast<GPMergeBase*>(GPExecutor::Instance()->GameplayBase());
  ASSERT_TRUE(mode && !mode->enemyChamps.empty() && !mode->playerChamps.empty());
  Champion* first = mode->enemyChamps.front().Get();
  // A copy of the list, so the blow is judged against the team that began the fight even if the
  // mode changes its own list.
  std::vector<engine::Ref<Champion>> team = mode->playerChamps;
  int blows = 0;
  bool allDeadAtFirst = false;
  // The states are read inside the callback, at the blow itself, so a unit that died later in the
  // same frame cannot pass. A reference that has gone null counts as not dead, and blows after the
  // first leave the result alone.
  first->onDoAttack.Add([&](Champion*) {
    if (++blows == 1) {
      allDeadAtFirst = true;
      for (auto& r : team) allDeadAtFirst = allDeadAtFirst && r && r->state == Champion::State::DEAD;
    }
  });
  // Stops after the first frame with a blow; the check for exactly one also fails if that frame
  // held two.
  for (int i = 0; i < 1200 && blows == 0; ++i) ASSERT_EQ(h.Run("frames 1\n"), "");
  ASSERT_EQ(blows, 1) << "the first enemy never struck";
  EXPECT_TRUE(allDeadAtFirst);
  ASSERT_EQ(h.Run("frames 2\ndump\n"), "");
  EXPECT_EQ(h.Last()["fight"]["ended"], true);
  EXPECT_EQ(h.Last()["fight"]["won"], false);
}

TEST(BonusScene, EveryMapIsWonByItsLongestPathAndLostByAShortOne) {
  BonusHarness h;
  const int maps = static_cast<int>(h.Db().mapBonusData.size());
  ASSERT_GE(maps, 8);
  std::set<size_t> sizes;
  for (int k = 0; k < maps; ++k) {
    const LevelBonusData* map = h.Db().mapBonusData[static_cast<size_t>(k)];
    SCOPED_TRACE(map->name);
    // Packs slot count and path length into one key: 5 slots with a longest path of 5 give 505.
    // Keys stay distinct while mergeMaxUnit is below 100.
    sizes.insert(map->childPos.size() * 100 + static_cast<size_t>(map->mergeMaxUnit));
    const std::string load = "set current_bonus_level " + std::to_string(k) + "\nscene Bonus\nframes 5\n";
    ASSERT_EQ(h.Run(load + "dump\n"), "");
    const std::vector<int> path = LongestPath(h.Last()["neighbors"]);
    EXPECT_EQ(static_cast<int>(path.size()), map->mergeMaxUnit) << "mergeMaxUnit is the longest neighbour path";
    ASSERT_EQ(h.Run("draw" + Join(path) + "\nwait 90\ndump\n"), "");
    EXPECT_EQ(h.Last()["result"]["type"], "WIN");
    // Loading again restores the unmerged board. The first two slots of the longest path are
    // neighbours by construction, so they always form a valid short path, provided the map's path
    // has at least two slots.
    ASSERT_EQ(h.Run(load + "draw" + Join({path[0], path[1]}) + "\nwait 90\ndump\n"), "");
    EXPECT_EQ(h.Last()["result"]["type"], "LOSE");
  }
  EXPECT_GE(sizes.size(), 6u) << "the maps differ in size and path length";
}

// ---- the browser in the main scene ----------------------------------------------------------

TEST(BonusBrowser, TheOfferShowsOnceOnTheLevelThatUnlocksABonusLevel) {
  // level is the zero-based index, so 4 and 9 are shown levels 5 and 10. An empty state skips the
  // state lookup, as for level 49, whose bonus index 9 gets no offer.
  struct Case {
    int level;
    bool offer, free;
    int bonus;
    const char* state;
  } cases[] = {
      {0, false, false, 0, "Lock"},  {3, false, false, 0, "Lock"},       {4, true, true, 0, "Play"},
      {9, true, false, 1, "UnlockByAds"}, {13, false, false, 2, "Lock"}, {49, false, false, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    BonusHarness h;
    ASSERT_EQ(h.Run("set current_game_level " + std::to_string(c.level) + "\nscene Main\nframes 5\ndump\n"), "");
    const json d = h.Last();
    EXPECT_EQ(d["texts"].contains("bonusOfferTitleTxt"), c.offer);
    EXPECT_EQ(d["bonus"]["current"], c.bonus);
    if (c.offer) {
      // The skip first: playing the free offer leaves the scene, and with it the popup.
      EXPECT_EQ(h.Run("click bonusOfferCloseBtn\n").empty(), !c.free) << "the free offer cannot be skipped";
      // For an offer that is not free, the skip has just closed the popup, so this click must
      // fail; for the free one the skip was refused and the button is still there.
      EXPECT_EQ(h.Run("click bonusOfferPlayBtn\n").empty(), c.free);
    }
    if (*c.state) {
      EXPECT_EQ(d["bonus"]["states"][static_cast<size_t>(c.bonus)], c.state);
    }
  }
  BonusHarness h;
  ASSERT_EQ(h.Run("set current_game_level 9\nscene Main\nframes 5\nclick bonusOfferCloseBtn\nscene Main\nframes 5\ndump\n"), "");
  EXPECT_FALSE(h.Last()["texts"].contains("bonusOfferTitleTxt")) << "reloading the level offers nothing again";
}

TEST(BonusBrowser, TheListShowsEveryLevelsStateAndCatchesUpSkippingTheFirst) {
  BonusHarness h;
  // Index 17 is shown level 18: past the unlock levels 10 and 15 of items 1 and 2, but short of 20
  // for item 3.
  ASSERT_EQ(h.Run("set current_game_level 17\nscene Main\nframes 5\ndump\nclick bonusBtn\ndump\n"), "");
  const auto d = h.Dumps();
  EXPECT_FALSE(d[0]["texts"].contains("bonusPanelTitleTxt"));
  const json states = d[1]["bonus"]["states"];
  EXPECT_EQ(states[0], "Lock") << "the first bonus level is never caught up";
  EXPECT_EQ(states[1], "UnlockByAds");
  EXPECT_EQ(states[2], "UnlockByAds");
  EXPECT_EQ(states[3], "Lock");
  const json texts = d[1]["texts"];
  EXPECT_EQ(texts["bonusItem2Title"], "Bonus 3");
  EXPECT_EQ(texts["bonusItem0LockTxt"], "Unlock at Lv.5");
  EXPECT_EQ(texts["bonusItem3LockTxt"], "Unlock at Lv.20");
  EXPECT_EQ(texts["bonusItem1VideoTxt"], "WATCH TO UNLOCK");
  EXPECT_FALSE(texts.contains("bonusItem1LockTxt"));
  EXPECT_NE(h.Run("click bonusItem3\n"), "") << "a locked item does not react";
  EXPECT_EQ(h.Run("click bonusCloseBtn\ndump\n"), "");
  EXPECT_FALSE(h.Last()["texts"].contains("bonusPanelTitleTxt"));
}

TEST(BonusBrowser, UnlockingByVideoPlaysOnlyWhenTheVideoSucceeds) {
  BonusHarness h;
  bool grant = false;
  BonusAds::Install([&](const std::string&, BonusAds::Done done) { done(grant); }, nullptr);
  ASSERT_EQ(h.Run("set current_game_level 12\nscene Main\nframes 5\nclick bonusBtn\nclick bonusItem1\ndump\n"), "");
  EXPECT_EQ(h.Last()["scene"], "Main");
  EXPECT_EQ(h.Last()["bonus"]["states"][1], "UnlockByAds");
  EXPECT_EQ(BonusAds::LastPlacement(), "Unlock_Level_Bonus");
  grant = true;
  // Clicks the item without opening the list again, so a refused video must leave the panel open.
  ASSERT_EQ(h.Run("click bonusItem1\nframes 3\ndump\n"), "");
  EXPECT_EQ(h.Last()["scene"], "Bonus");
  EXPECT_EQ(h.Last()["bonus"]["states"][1], "Play");
  EXPECT_EQ(h.Last()["bonus"]["current"], 1);
  EXPECT_EQ(h.Last()["texts"]["levelTitleTxt"], "BONUS 2");
}

TEST(BonusBrowser, TheOpenButtonShowsFromTheFirstUnlockLevel) {
  for (int level : {3, 4}) {
    BonusHarness h;
    ASSERT_EQ(h.Run("set current_game_level " + std::to_string(level) + "\nscene Main\nframes 5\ndump\n"), "");
    // The unlock level is a shown level, hence level + 1; the two cases are shown levels 4 and 5.
    EXPECT_EQ(h.Last()["texts"].contains("bonusBtnTxt"), level + 1 >= h.Db().firstLevelUnlockBonus);
  }
}

TEST(BonusBrowser, OfferLevelsFollowTheIntervalAndNeverTheFirstLevel) {
  // The shown level is divided by the interval, and an exact multiple belongs to the bonus just
  // reached. With interval 5, index 9 is shown level 10: quotient 2, remainder 0, so bonus 1 is
  // offered. Index 10 is shown level 11: quotient 2, remainder 1, so bonus 2 comes next and
  // nothing is offered.
  struct Case {
    int level, interval, count;
    bool offer;
    int bonus;
  } cases[] = {
      {0, 1, 9, false, 0},  // level index 0 never offers, whatever the interval
      {3, 1, 9, true, 3},   {8, 1, 9, true, 8},  {9, 1, 9, false, 9},  // past the list
      {4, 0, 9, false, 0},  // no interval: quotient 0, remainder the shown level
      {4, 5, 9, true, 0},   {9, 5, 9, true, 1},  {10, 5, 9, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " interval " << c.interval);
    EXPECT_EQ(UILevelBonusV2::IsOfferLevel(c.level, c.interval, c.count), c.offer);
    EXPECT_EQ(UILevelBonusV2::LevelBonusFor(c.level, c.interval), c.bonus);
  }
}

}  // namespace
