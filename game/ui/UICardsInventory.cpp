/*
 * Shows one family at a time by walking its upgrade chain along a fixed row of cards. A toggle
 * switched on leads to Refresh, which fills the cards, slides the focus bar and remembers the tab.
 * Enabling the panel refreshes that same tab, so merges made while it was closed show up.
 */
#include "game/ui/UICardsInventory.h"

#include "engine/core/SceneObject.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/ui/UICardSlot.h"

namespace {
const ChampionOrigin* PlayerFamily(int type) {
  GameDatabase* db = GameDatabase::Instance();
  // The range is checked before the cast, so an unknown tab gives no family and Refresh hides the
  // cards.
  if (!db || type < 0 || type > 1) return nullptr;
  return db->GetChampionOrigin(static_cast<ChampionOrigin::Type>(type), ChampionOrigin::Team::Player);
}
}  // namespace

void UICardsInventory::OnCreate() {
  for (size_t i = 0; i < tabToggles.size(); ++i)
    if (auto* t = tabToggles[i].Need(*this, "tabToggles")) {
      engine::Ref<UICardsInventory> self(this);
      const int id = static_cast<int>(i);
      t->onValueChanged.Add([self, id](bool on) {
        if (auto* me = self.Get()) me->OnTabValueChange(id, on);
      });
    }
  for (size_t i = 0; i < tabTxt.size(); ++i)
    if (auto* c = tabTxt[i].Need(*this, "tabTxt"))
      if (const ChampionOrigin* o = PlayerFamily(static_cast<int>(i))) c->SetText(o->display_name);
}

void UICardsInventory::OnEnable() { Refresh(latestTab); }

void UICardsInventory::Refresh(int tabID) {
  const ChampionOrigin* family = PlayerFamily(tabID);
  const ChampionData* d = family ? family->init_champion : nullptr;
  for (auto& ref : cards) {
    UICardSlot* card = ref.Need(*this, "cards");
    // An unset card does not advance the chain, so its level moves on to the next card. Cards left
    // after the chain ends are hidden: ten cards and eight levels hide the last two.
    if (!card) continue;
    card->GetSceneObject().SetActive(d != nullptr);
    if (!d) continue;
    card->Display(*d);
    card->ActiveLockFrame(!PlayerSave::HasMergedChamp(*d));
    d = d->nextUpgrade;
  }
  auto* bar = focusTabBar.Get();
  // A negative tab becomes a huge size_t and fails the same bounds check.
  auto* tab = static_cast<size_t>(tabID) < tabToggles.size() ? tabToggles[static_cast<size_t>(tabID)].Need(*this, "tabToggles") : nullptr;
  if (bar && tab) {
    auto* tabRect = tab->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    engine::Ref<engine::ui::RectTransform> b(bar);
    const float from = bar->anchoredPosition.x, to = tabRect ? tabRect->anchoredPosition.x : from;
    // The old glide is stopped so that two tweens do not both write x; the new one starts from
    // where the bar stood.
    focusTween.Kill(false);
    focusTween = engine::Tween::Float(from, to, kFocusSeconds, [b](float x) {
                   if (auto* r = b.Get()) r->anchoredPosition.x = x;
                 }).SetLink(&bar->GetSceneObject());
  }
  latestTab = tabID;
}

void UICardsInventory::OnTabValueChange(int tabID, bool status) {
  if (static_cast<size_t>(tabID) < tabTxt.size())
    if (auto* c = tabTxt[static_cast<size_t>(tabID)].Need(*this, "tabTxt")) c->color = status ? tabTxtColorEnable : tabTxtColorDisable;
  if (status) Refresh(tabID);
}
