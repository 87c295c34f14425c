/*
 * Checks the HUD over a fight board: the gold text, the two buy buttons, the new card and rating
 * popups, and the toast. The fixture builds the HUD first, and most tests then call the fight
 * fixture's Build, which starts the level and gives the buttons their price and mode. A change of
 * gold through PlayerSave reaches the text and the buttons without a step, so the checks follow
 * directly on the call. Tests that run a table of cases make a separate engine and fight fixture
 * for each case, so no counter or gold carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UIBuilder.h"
#include "game/ads/Advertisements.h"
#include "sdk/AdNetwork.h"
#include "game/data/GameFormula.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UIResult.h"
#include "tests/game/gameplay/FightFixture.h"

namespace {

// A board is written as three digits for each of its 15 slots, 45 in all; 000 is an empty slot and
// the tests place a unit with 001.
const std::string kEmpty(45, '0');

// The HUD's buy buttons and popups over a fight fixture, wired as the scene builder wires them.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { hud = BuildHud(); }
  // Static and free of fixture state, so a test can also build a HUD for an engine of its own;
  // CreateObject is given no engine, so that engine has to be made first.
  static UIManager* BuildHud() {
    auto* hudObj = engine::CreateObject("HUD");
    auto* hud = hudObj->AddComponent<UIManager>();
    hud->goldTxt = engine::CreateObject("goldTxt", &hudObj->GetTransform())->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 2; ++i) {
      auto* o = engine::CreateObject("buyUnitBtn" + std::to_string(i), &hudObj->GetTransform());
      o->AddComponent<engine::ui::Button>();
      auto* b = o->AddComponent<UIBuyUnit>();
      b->priceTxt = engine::CreateObject("priceTxt", &o->GetTransform())->AddComponent<engine::ui::Text>();
      b->goldGrp = engine::CreateObject("goldGrp", &o->GetTransform());
      b->adsGrp = engine::CreateObject("adsGrp", &o->GetTransform());
      hud->buyUnitBtn[static_cast<size_t>(i)] = b;
    }
    hud->mergePanel = engine::CreateObject("mergePanel", &hudObj->GetTransform());
    hud->mergePanel->SetActive(false);
    hud->cardMerged = engine::CreateObject("card", &hudObj->GetTransform())->AddComponent<UICardSlot>();
    hud->ratePopup = engine::CreateObject("ratePopup", &hudObj->GetTransform());
    hud->ratePopup->SetActive(false);
    return hud;
  }
  UIBuyUnit& Melee() { return *hud->buyUnitBtn[0].Get(); }
  void Click(UIBuyUnit& b) { b.btn->Click(); }

  engine::Engine e;
  FightFixture f{e};
  UIManager* hud = nullptr;
};

TEST_F(HudTest, ModeFollowsTheNotifiedGoldAgainstThePrice) {
  f.Build(kEmpty, kEmpty);
  const int64_t price = GameFormula::GetUnitPrice(1, 0);
  EXPECT_EQ(Melee().Price(), price);
  // Gold equal to the price, 160, still buys; one less switches the button to the video offer.
  PlayerSave::SetCoin(price);
  EXPECT_EQ(Melee().CurrentBuyMode(), UIBuyUnit::BuyMode::ByGold);
  EXPECT_TRUE(Melee().goldGrp->ActiveSelf());
  EXPECT_EQ(hud->goldTxt->text, "160");
  PlayerSave::SetCoin(price - 1);
  EXPECT_EQ(Melee().CurrentBuyMode(), UIBuyUnit::BuyMode::ByAds);
  EXPECT_TRUE(Melee().adsGrp->ActiveSelf());
  EXPECT_FALSE(Melee().goldGrp->ActiveSelf());
}

// A level loaded over a save shows the saved gold and each button's price from its own counter,
// abbreviated past a thousand, and the buttons' modes follow that gold from the first frame.
TEST_F(HudTest, ALoadedLevelShowsTheSavedGoldAndEachPriceFromItsOwnCounter) {
  struct Case {
    // Gold is stored as text, so an amount past the 32-bit range such as 2500000000 keeps its full
    // value. Abbreviation cuts instead of rounding: 123456 shows as 123.4K.
    const char* coin;
    int boughtMelee, boughtRange, level;
    const char* goldText;
    const char* meleeText;
    const char* rangeText;
    UIBuyUnit::BuyMode melee, range;
  } cases[] = {
      {"500", 2, 1, 0, "500", "288", "160", UIBuyUnit::BuyMode::ByGold, UIBuyUnit::BuyMode::ByGold},
      {"200", 1, 3, 0, "200", "160", "416", UIBuyUnit::BuyMode::ByGold, UIBuyUnit::BuyMode::ByAds},
      {"123456", 4, 9, 6, "123.4K", "2.7K", "5.9K", UIBuyUnit::BuyMode::ByGold, UIBuyUnit::BuyMode::ByGold},
      {"2500000000", 30, 2, 20, "2.5B", "12.2M", "911.2K", UIBuyUnit::BuyMode::ByGold, UIBuyUnit::BuyMode::ByGold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coin);
    engine::Engine local;
    FightFixture g(local);
    // As a later launch finds them: written by an earlier session, never announced in this one.
    local.Store().SetString(PlayerSave::kCoin, c.coin);
    local.Store().SetInt(PlayerSave::kBoughtMelee, c.boughtMelee);
    local.Store().SetInt(PlayerSave::kBoughtRange, c.boughtRange);
    local.Store().SetInt(PlayerSave::kCurrentGameLevel, c.level);
    UIManager* h = BuildHud();
    // The HUD stands before the level starts, with the store already filled; no SetCoin call
    // announces the gold, so starting the level has to fill in the text.
    g.Build(kEmpty, kEmpty);
    EXPECT_EQ(h->goldTxt->text, c.goldText);
    UIBuyUnit& melee = *h->buyUnitBtn[0].Get();
    UIBuyUnit& range = *h->buyUnitBtn[1].Get();
    EXPECT_EQ(melee.Price(), GameFormula::GetUnitPrice(c.boughtMelee, c.level));
    EXPECT_EQ(range.Price(), GameFormula::GetUnitPrice(c.boughtRange, c.level));
    EXPECT_EQ(melee.priceTxt->text, c.meleeText);
    EXPECT_EQ(range.priceTxt->text, c.rangeText);
    EXPECT_EQ(melee.CurrentBuyMode(), c.melee);
    EXPECT_EQ(range.CurrentBuyMode(), c.range);
  }
}

TEST_F(HudTest, AGoldSaleTakesThePriceAddsAUnitAndRepricesBeforeTheModeIsChecked) {
  PlayerSave::SetCoin(200);
  f.Build(kEmpty, kEmpty);
  ASSERT_EQ(Melee().CurrentBuyMode(), UIBuyUnit::BuyMode::ByGold);
  // The sale takes 160 from 200 and leaves 40, then the counter goes from 1 to 2 and the price
  // from 160 to 288.
  Click(Melee());
  EXPECT_EQ(PlayerSave::Coin(), 40);
  EXPECT_EQ(Melee().Price(), 288);
  EXPECT_EQ(Melee().priceTxt->text, "288");
  EXPECT_EQ(Melee().CurrentBuyMode(), UIBuyUnit::BuyMode::ByAds);  // 40 < 288 at once
  EXPECT_EQ(PlayerSave::BoughtMelee(), 2);
  EXPECT_EQ(f.player->GetEmptySlotCount(), 14);
  EXPECT_EQ(f.player->SlotAt(2)->Unit()->soData, f.families.Data(0, 0, 1));  // the first empty slot
}

TEST_F(HudTest, AVideoSaleSellsUpToTwoUnitsForFreeAndNoneOnAFullBoard) {
  struct Case {
    // 14 occupied slots leave one free, so one unit is sold; 12 leave three, but a video gives at
    // most two; a full board sells none.
    int occupied;
    int sold;
    int32_t bought = 1;  // the counter before the sale
  } cases[] = {{14, 1}, {12, 2}, {0, 2}, {15, 0}, {0, 2, INT32_MAX - 1}};  // the last stops at the limit
  for (const auto& c : cases) {
    engine::Engine local;
    FightFixture g(local);
    local.System<sdk::AdNetwork>().Configure({.mode = sdk::AdMode::Off});  // the video answers at once
    auto* o = engine::CreateObject("buy");
    o->AddComponent<engine::ui::Button>();
    auto* b = o->AddComponent<UIBuyUnit>();
    std::string board = kEmpty;
    for (int i = 0; i < c.occupied; ++i) board.replace(static_cast<size_t>(3 * i), 3, "001");
    g.Build(board, kEmpty);
    // Gold below the price puts the button in video mode. This button belongs to no HUD, so the
    // test feeds it price and gold itself.
    PlayerSave::SetCoin(10);
    b->UpdatePrice(c.bought, 0);
    b->OnGoldChange(int64_t{10});
    int sold = 0;
    b->onBuySuccess.Add([&] { ++sold; });
    b->btn->Click();
    EXPECT_EQ(sold, c.sold) << c.occupied;
    // Added in 64 bits: INT32_MAX - 1 plus 2 would overflow an int, while the counter must stop at
    // INT32_MAX.
    EXPECT_EQ(b->Bought(), std::min<int64_t>(int64_t{c.bought} + c.sold, INT32_MAX)) << c.occupied;
    EXPECT_EQ(b->Price(), GameFormula::GetUnitPrice(b->Bought(), 0)) << "never a wrapped counter's price";
    EXPECT_EQ(PlayerSave::Coin(), 10);
    ASSERT_TRUE(Advertisements::Instance());
    EXPECT_EQ(Advertisements::Instance()->lastPlacement, "BuyUnit");
  }
}

TEST_F(HudTest, TheNewCardPopupShowsOncePerUnitLevelAndMayBeSilenced) {
  f.Build("001001" + std::string(39, '0'), kEmpty);
  ChampionData* level2 = f.families.Data(0, 0, 2);
  ChampionData* level3 = f.families.Data(0, 0, 3);
  // Hides the popup, then raises the board's merge event with a bare champion, so the result tells
  // whether this merge opened it.
  auto mergedInto = [&](ChampionData* d) {
    hud->mergePanel->SetActive(false);
    auto* champObj = engine::CreateObject("merged");
    auto* c = champObj->AddComponent<Champion>();
    c->soData = d;
    f.player->onMergeDone.Invoke(c);
    return hud->mergePanel->ActiveSelf();
  };
  EXPECT_TRUE(mergedInto(level2));
  EXPECT_FALSE(mergedInto(level2));
  // Silencing hides the popup but still records the level, so lifting it brings nothing back for
  // level3.
  hud->ignoreDisplayNewCard = true;
  EXPECT_FALSE(mergedInto(level3));
  hud->ignoreDisplayNewCard = false;
  EXPECT_FALSE(mergedInto(level3));  // already recorded silently
  EXPECT_TRUE(PlayerSave::HasMergedChamp(*level3));
}

TEST_F(HudTest, TheRatePopupOpensOnceAtEachListedLevel) {
  f.families.db->rateGameLevel = {5, 10};
  // The stored level counts from 0, so 4 is the fifth level and matches the listed 5.
  PlayerSave::SetCurrentGameLevel(4);
  f.Build(kEmpty, kEmpty);
  EXPECT_TRUE(hud->ratePopup->ActiveSelf());
  EXPECT_EQ(PlayerSave::LatestRateLevel(), 5);
  hud->ratePopup->SetActive(false);
  hud->Init();  // a reload of the same level
  EXPECT_FALSE(hud->ratePopup->ActiveSelf());
}

TEST_F(HudTest, ASecondToastRestartsTheFirstWithoutItsFade) {
  auto* toastObj = engine::CreateObject("adNotAvailablePopup");
  auto* toast = toastObj->AddComponent<engine::ui::CanvasGroup>();
  toastObj->SetActive(false);
  hud->adNotAvailablePopup = toast;
  hud->ShowAdNotAvailablePopup();
  f.Frames(1);
  EXPECT_TRUE(toastObj->ActiveSelf());
  EXPECT_FLOAT_EQ(toast->alpha, 1);
  f.Frames(150);  // 2.5 s: the first toast is in its fade
  EXPECT_LT(toast->alpha, 1);
  // Has to cancel the running fade as well as reset the alpha, or the old fade would pull it down
  // again.
  hud->ShowAdNotAvailablePopup();
  f.Frames(1);
  EXPECT_FLOAT_EQ(toast->alpha, 1);
  f.Frames(60);  // where the first toast would have faded out completely
  EXPECT_FLOAT_EQ(toast->alpha, 1);
  f.Frames(150);
  EXPECT_FLOAT_EQ(toast->alpha, 0);
  EXPECT_TRUE(toastObj->ActiveSelf());
}

}  // namespace
