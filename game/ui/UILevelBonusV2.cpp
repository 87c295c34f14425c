/*
 * Works out at creation which bonus level belongs to the current normal level, offers it if it is
 * due and still locked, and then builds the list. Progress lives in the player save: the offer
 * moves a level out of Lock, and the list reads the states back. The play buttons pass no index,
 * relying on the current bonus level saved in OnCreate.
 */
#include "game/ui/UILevelBonusV2.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/ui/BonusAds.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UILevelBonusItem.h"

// Integer division: with interval 5, levels 0 to 4 give bonus 0 and levels 5 to 9 give bonus 1.
int32_t UILevelBonusV2::LevelBonusFor(int32_t level, int32_t interval) { return interval == 0 ? 0 : level / interval; }

bool UILevelBonusV2::IsOfferLevel(int32_t level, int32_t interval, int32_t count) {
  const int32_t shown = level + 1;
  // Levels count from 0 but are offered by their shown number: with interval 5, index 4 is shown
  // as 5 and offers bonus 0, index 9 offers bonus 1. With interval 0 the rest is the shown number
  // itself, so no level from 0 up makes an offer.
  const int32_t rest = interval == 0 ? shown : shown % interval;
  return LevelBonusFor(level, interval) < count && rest == 0 && level != 0;
}

void UILevelBonusV2::OnCreate() {
  if (!isInit) return;
  const GameDatabase* db = GameDatabase::Instance();
  const int32_t level = PlayerSave::CurrentGameLevel();
  const int32_t interval = db ? db->mapBonusInterval : 0;
  const int32_t count = db ? static_cast<int32_t>(db->mapBonusData.size()) : 0;
  levelBonus = LevelBonusFor(level, interval);
  // Requiring Lock makes the offer appear once, because the state saved below is no longer Lock.
  // The first bonus goes straight to Play, later ones to UnlockByAds.
  if (IsOfferLevel(level, interval, count) && PlayerSave::GetLevelBonusState(levelBonus) == LevelBonusState::Lock) {
    PopupBonusLevel(levelBonus == 0);
    PlayerSave::SetLevelBonusState(levelBonus, levelBonus == 0 ? LevelBonusState::Play : LevelBonusState::UnlockByAds);
  }
  PlayerSave::SetCurrentBonusLevel(levelBonus);
  // The open button compares the shown number too: an unlock level of 5 reveals it from index 4.
  // Without a database it stays hidden unless auto-hide is off.
  if (auto* open = openBonusLevelPanelBtn.Need(*this, "openBonusLevelPanelBtn"))
    open->GetSceneObject().SetActive(!autoHideOpenButton || (db && level + 1 >= db->firstLevelUnlockBonus));
  if (auto* b = playTutBtn.Need(*this, "playTutBtn")) b->onClick.Add(engine::Callable<void()>::Bind(this, &UILevelBonusV2::PlayButton));
  if (auto* b = playWithAdsBtn.Need(*this, "playWithAdsBtn"))
    b->onClick.Add(engine::Callable<void()>::Bind(this, &UILevelBonusV2::PlayButtonWithAds));
  if (auto* b = getBtn.Need(*this, "getBtn"))
    b->onClick.Add(engine::Callable<void()>::Bind(this, &UILevelBonusV2::BonusLevelPopupSkipButton));
  // Built last, so the list shows the state the offer has just saved.
  BuildList(count, interval);
}

// The count must not exceed the size of mapBonusData, which is indexed with it; OnCreate passes
// exactly that size.
void UILevelBonusV2::BuildList(int32_t count, int32_t interval) {
  const GameDatabase* db = GameDatabase::Instance();
  engine::SceneObject* holder = itemHolder.Need(*this, "itemHolder");
  if (!itemTemplate) Wiring::ReportUnset(*this, "itemTemplate");
  if (!db || !holder || !itemTemplate) return;
  for (int32_t i = 0; i < count; ++i) {
    engine::SceneObject* o = engine::Instantiate(itemTemplate, &holder->GetTransform());
    auto* item = o ? o->GetComponent<UILevelBonusItem>() : nullptr;
    if (!item) continue;
    item->SetTitleLevel(i + 1);
    if (const LevelBonusData* map = db->mapBonusData[static_cast<size_t>(i)]; map && !map->icon.empty())
      item->SetIcon(UIIcons::Get(map->icon));
    // Matches the offer rule: bonus index 1 with interval 5 reads level 10, the shown number at
    // which it is offered.
    item->SetLockRequirement((i + 1) * interval);
    // Later bonuses already passed but still locked become unlockable by video: at level 12 with
    // interval 5, levelBonus is 2, so bonus 1 is opened. This precedes SetMode so that the item
    // shows the new state.
    if (i < levelBonus && i != 0 && PlayerSave::GetLevelBonusState(i) == LevelBonusState::Lock)
      PlayerSave::SetLevelBonusState(i, LevelBonusState::UnlockByAds);
    item->SetMode(PlayerSave::GetLevelBonusState(i));
    item->currentLevelBonus = i;
  }
}

void UILevelBonusV2::PopupBonusLevel(bool isFree) {
  // Only the free offer changes the buttons, showing the tutorial play button and removing the way
  // to decline; otherwise they stay as the scene set them.
  if (isFree) {
    if (auto* b = playTutBtn.Need(*this, "playTutBtn")) b->GetSceneObject().SetActive(true);
    if (auto* b = getBtn.Need(*this, "getBtn")) b->GetSceneObject().SetActive(false);
  }
  if (auto* p = bonusLevelPopup.Need(*this, "bonusLevelPopup")) PopupQueue::Open(*p);
}

void UILevelBonusV2::BackToMainScene() {
  // The callback captures nothing of this object, so it can run after the object is gone.
  BonusAds::ShowInterstitial("BackToHome", [] {
    if (GPExecutor* ex = GPExecutor::Instance()) ex->PlayNormalLevel();
  });
}

void UILevelBonusV2::PlayButton() {
  if (GPExecutor* ex = GPExecutor::Instance()) ex->PlayBonusLevel();
}

void UILevelBonusV2::PlayButtonWithAds() {
  // Whatever the video reports, the offer's play goes ahead.
  BonusAds::ShowRewardedVideo("PlayBonusLevel", [](bool) {
    if (GPExecutor* ex = GPExecutor::Instance()) ex->PlayBonusLevel();
  });
}

void UILevelBonusV2::BonusLevelPopupSkipButton() {
  // Declining only hides the popup. The state was saved when the offer opened, so the level can
  // still be started from the list.
  if (auto* p = bonusLevelPopup.Need(*this, "bonusLevelPopup")) p->SetActive(false);
}
