/*
 * Checks the card collection panel and the environment progress bar inside a live engine, without
 * a shipped scene. The fixture wires an inactive panel by hand over test families and stored merge
 * records; each panel test activates it, which fills the captions and cards for the current tab.
 * From there the tests flip toggles, step the engine and read back texts, colours and active
 * flags. The progress bar needs no fixture: it takes a level number and reports a state for each
 * step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/data/PlayerSave.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UICardsInventory.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

// A panel of two tabs and five cards over the test families, the player melee family cut to
// three levels.
class CardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Scenes().SetActiveScene(e.Scenes().CreateScene("Level"));
    // Ends this family's chain at level 3, so only three of the five cards have a unit, while the
    // other family still fills all five.
    families.Data(0, 0, 3)->nextUpgrade = nullptr;
    families.Data(0, 0, 2)->hp = 12345;
    families.Data(0, 0, 2)->damage = 999;
    families.origins[0]->display_name = "Gruffo";
    families.origins[1]->display_name = "Tinsel";
    // Level 2 is merged in the second family but not in the first, so the same card is locked
    // under one tab and open under the other.
    PlayerSave::SetHasMergedChamp(*families.Data(0, 0, 1), 1);
    PlayerSave::SetHasMergedChamp(*families.Data(1, 0, 1), 1);
    PlayerSave::SetHasMergedChamp(*families.Data(1, 0, 2), 1);

    // Holds the creation hooks back until SetUp ends, so the components find their toggles, texts
    // and cards already assigned.
    engine::Engine::BuildScope scope(e);
    panel = e.CreateObject("cardsPanel");
    panel->SetActive(false);
    inv = panel->AddComponent<UICardsInventory>();
    for (int i = 0; i < 2; ++i) {
      auto* o = engine::CreateObject("tab", &panel->GetTransform());
      o->AddComponent<engine::ui::RectTransform>()->anchoredPosition = {i ? 300.f : -300.f, 0};
      inv->tabToggles.emplace_back(o->AddComponent<engine::ui::Toggle>());
      inv->tabToggles.back()->SetIsOn(i == 0, false);
      inv->tabTxt.emplace_back(engine::CreateObject("caption", &o->GetTransform())->AddComponent<engine::ui::Text>());
    }
    auto* bar = engine::CreateObject("bar", &panel->GetTransform());
    inv->focusTabBar = bar->AddComponent<engine::ui::RectTransform>();
    inv->focusTabBar->anchoredPosition = {-300, -50};
    for (int i = 0; i < 5; ++i) {
      auto* o = engine::CreateObject("card", &panel->GetTransform());
      auto* card = o->AddComponent<UICardSlot>();
      card->champNameLabel = engine::CreateObject("name", &o->GetTransform())->AddComponent<engine::ui::Text>();
      card->champIconImg = engine::CreateObject("icon", &o->GetTransform())->AddComponent<engine::ui::UIImage>();
      card->hpTxt = engine::CreateObject("hp", &o->GetTransform())->AddComponent<engine::ui::Text>();
      card->dmgTxt = engine::CreateObject("dmg", &o->GetTransform())->AddComponent<engine::ui::Text>();
      card->lockFrame = engine::CreateObject("lock", &o->GetTransform());
      inv->cards.emplace_back(card);
    }
  }
  UICardSlot& Card(int i) { return *inv->cards[static_cast<size_t>(i)].Get(); }
  bool Shown(int i) { return Card(i).GetSceneObject().ActiveSelf(); }
  bool Locked(int i) { return Card(i).lockFrame->ActiveSelf(); }
  glm::vec4 IconColor(int i) { return Card(i).champIconImg->color; }

  // Declared ahead of families, whose initializer takes the engine: members are built in this
  // order and destroyed in reverse.
  engine::Engine e;
  TestFamilies families{e};
  engine::SceneObject* panel = nullptr;
  UICardsInventory* inv = nullptr;
};

TEST_F(CardsTest, ACardPerLevelOfTheChainAndSilhouettesForLevelsNeverMerged) {
  panel->SetActive(true);
  EXPECT_EQ(inv->tabTxt[0]->text, "Gruffo");
  EXPECT_EQ(inv->tabTxt[1]->text, "Tinsel");
  EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
  EXPECT_FALSE(Shown(3) || Shown(4)) << "cards past the end of the chain hide";
  EXPECT_FALSE(Locked(0));
  EXPECT_EQ(IconColor(0), glm::vec4(1));
  EXPECT_TRUE(Locked(1));
  // Black with full alpha keeps the icon's outline, which makes the silhouette.
  EXPECT_EQ(IconColor(1), glm::vec4(0, 0, 0, 1));
  // A locked card still tells what it is.
  EXPECT_EQ(Card(1).champNameLabel->text, families.Data(0, 0, 2)->display_name);
  EXPECT_EQ(Card(1).hpTxt->text, "12.3K");
  EXPECT_EQ(Card(1).dmgTxt->text, "999");
}

TEST_F(CardsTest, ATabShowsItsFamilyColoursItsCaptionAndGlidesTheBarOver) {
  panel->SetActive(true);
  inv->tabToggles[1]->SetIsOn(true);
  EXPECT_EQ(inv->LatestTab(), 1);
  EXPECT_EQ(inv->tabTxt[1]->color, inv->tabTxtColorEnable);
  EXPECT_TRUE(Shown(3) && Shown(4));
  EXPECT_FALSE(Locked(1));
  EXPECT_EQ(IconColor(1), glm::vec4(1)) << "an unlocked card shows in colour after a silhouette";
  EXPECT_TRUE(Locked(2));
  // Switching the old tab off is a separate event, and it must give that tab's caption the
  // disabled colour.
  inv->tabToggles[0]->SetIsOn(false);
  EXPECT_EQ(inv->tabTxt[0]->color, inv->tabTxtColorDisable);
  e.Step(0.1f);
  const float midway = inv->focusTabBar->anchoredPosition.x;
  EXPECT_GT(midway, -300.f);
  EXPECT_LT(midway, 300.f);
  e.Step(0.2f);
  EXPECT_FLOAT_EQ(inv->focusTabBar->anchoredPosition.x, 300.f);
  // Reopening keeps the last tab.
  panel->SetActive(false);
  panel->SetActive(true);
  // Card 4 shows only for the longer chain, so it proves that the second tab is still the chosen
  // one.
  EXPECT_TRUE(Shown(4));
}

TEST(EnvironmentProgress, TheBarMarksPassedCurrentAndAheadStepsOfTheEnvironment) {
  engine::Engine e;
  auto* bar = engine::CreateObject("Progress")->AddComponent<UIEnvironmentProgress>();
  for (int i = 0; i < 10; ++i) bar->environmentBarSteps.emplace_back(engine::CreateObject("step")->AddComponent<engine::ui::UIImage>());
  // Ten steps make an environment, so 23 is 3 steps into the third: steps 0 to 2 give 0, step 3
  // gives 1, the rest give 2.
  bar->FillEnvironmentBar(23);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(bar->StepState(i), i < 3 ? 0 : (i == 3 ? 1 : 2)) << i;
  bar->FillEnvironmentBar(30);
  EXPECT_EQ(bar->StepState(0), 1) << "a new environment starts at its first step";
}

}  // namespace
