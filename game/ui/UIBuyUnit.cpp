/*
 * Keeps a purchase count, a level and the price computed from them, and lets the last gold
 * notification choose between the two ways to pay. A click follows the chosen mode, and both ways
 * raise the count and price before telling the listeners. UpdatePrice does not choose the mode
 * again, so a gold notification has to follow it for the button to match the new price.
 */
#include "game/ui/UIBuyUnit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/ads/Advertisements.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/ui/NumberFormat.h"

void UIBuyUnit::OnCreate() {
  if (!btn) btn = GetComponent<engine::ui::Button>();
  if (auto* b = btn.Need(*this, "btn")) b->onClick.Add(engine::Callable<void()>::Bind(this, &UIBuyUnit::OnClickBuyBtn));
}

void UIBuyUnit::UpdatePrice(int32_t bought, int32_t gameLevel) {
  m_bought = bought;
  m_gameLevel = gameLevel;
  price = GameFormula::GetUnitPrice(bought, gameLevel);
  SetPrice(price);
}

void UIBuyUnit::SetPrice(int64_t value) {
  if (auto* t = priceTxt.Get()) t->SetText(NumberFormat::Abbreviate(value));
}

void UIBuyUnit::OnGoldChange(std::any dat) {
  // The pointer form of any_cast gives null instead of throwing, so a value of another type, even
  // a plain int, is ignored.
  if (const auto* gold = std::any_cast<int64_t>(&dat)) OnGoldChange(*gold);
}

// Gold equal to the price is enough: at price 100, 100 gold selects ByGold and 99 selects ByAds.
void UIBuyUnit::OnGoldChange(int64_t gold) { SetVisual(price > gold ? BuyMode::ByAds : BuyMode::ByGold); }

void UIBuyUnit::SetVisual(BuyMode mode) {
  currBuyMode = mode;
  if (auto* g = goldGrp.Need(*this, "goldGrp")) g->SetActive(mode == BuyMode::ByGold);
  if (auto* a = adsGrp.Need(*this, "adsGrp")) a->SetActive(mode == BuyMode::ByAds);
  if (auto* bg = bgImg.Need(*this, "bgImg")) {
    const auto& frame = bgFrame[static_cast<size_t>(mode)];
    if (frame) bg->SetSprite(frame);
  }
}

void UIBuyUnit::SetIcon(std::shared_ptr<engine::ui::Sprite> sprite) {
  if (auto* i = icon.Need(*this, "icon")) i->SetSprite(std::move(sprite));
}

void UIBuyUnit::OnClickBuyBtn() {
  if (currBuyMode == BuyMode::ByAds)
    BuyUnitByAds();
  else
    BuyUnitByGold();
}

void UIBuyUnit::BuyUnitByGold() {
  // UpdatePrice overwrites price with that of the next unit, so the amount owed now is kept first.
  // Updating before SetCoin also means a gold notification that follows is compared with the new
  // price.
  const int64_t paid = price;
  PlayerSave::CommitScope purchase;  // gold, count and board of one sale
  UpdatePrice(m_bought < INT32_MAX ? m_bought + 1 : m_bought, m_gameLevel);
  PlayerSave::SetCoin(PlayerSave::Coin() - paid);
  onBuySuccess.Invoke();
}

void UIBuyUnit::BuyUnitByAds() {
  engine::Ref<UIBuyUnit> self(this);
  auto* ads = Advertisements::Instance();
  if (!ads) return;
  ads->ShowRewardedVideo(
      [self](bool) {
        UIBuyUnit* me = self.Get();
        if (!me) return;
        int n = 0;
        if (auto* ex = GPExecutor::Instance())
          if (auto* mode = ex->Gameplay<GPMerge>()) n = std::clamp(mode->PlayerEmptySlotCount(), 0, 2);
        PlayerSave::CommitScope purchase;
        for (int i = 0; i < n; ++i) {
          me->UpdatePrice(me->m_bought < INT32_MAX ? me->m_bought + 1 : me->m_bought, me->m_gameLevel);
          me->onBuySuccess.Invoke();
        }
      },
      "BuyUnit");
}
