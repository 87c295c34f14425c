/*
 * Connects the main scene's display to the rest of the game. Init subscribes to merges, coin
 * changes, purchases and the fight button; from then on the handlers here react to those events.
 * Purchases and first merges are written to PlayerSave, while popups go through PopupQueue, except
 * the ad toast, which runs its own sequence. Init and OnDestroy share observedButtons and
 * observersAdded, so that what one adds to the Observer the other can remove.
 */
#include "game/data/Strings.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "game/battle/Champion.h"
#include "game/data/ChampionData.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/framework/Wiring.h"
#include "game/framework/designpattern/Observer.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIResult.h"

using DesignPattern::CallBackObserver;
using DesignPattern::EventID;
using DesignPattern::Observer;

void UIManager::Init() {
  if (auto* mode = GPExecutor::Instance() ? GPExecutor::Instance()->Gameplay<GPMerge>() : nullptr)
    if (auto* board = mode->playerBoard.Need(*mode, "playerBoard"))
      board->onMergeDone.Add(engine::Callable<void(Champion*)>::Bind(this, &UIManager::OnPlayerMergeChamp));

  Observer* obs = Observer::Instance();
  // SetGold has two overloads; the typed pointer picks the std::any one that the observer calls.
  // OnDestroy builds the same binding, so change both together.
  void (UIManager::*setGold)(std::any) = &UIManager::SetGold;
  obs->AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(this, setGold));
  void (UIBuyUnit::*goldChange)(std::any) = &UIBuyUnit::OnGoldChange;
  static constexpr const char* kBuyUnitBtn[] = {"buyUnitBtn[0]", "buyUnitBtn[1]"};
  for (size_t i = 0; i < buyUnitBtn.size(); ++i) {
    // Keeps the resolved pointer, null if the button is not wired. The price setup below and
    // OnDestroy both read this array instead of resolving the button again.
    observedButtons[i] = buyUnitBtn[i].Need(*this, kBuyUnitBtn[i]);
    if (UIBuyUnit* btn = observedButtons[i]) obs->AddObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(btn, goldChange));
  }
  // Set even when a button is missing, because the SetGold observer has been added by now;
  // OnDestroy skips the null entries.
  observersAdded = true;

  if (auto* s = startBtn.Need(*this, "startBtn")) s->onClick.Add(&UIManager::StartFightButton);

  if (UIBuyUnit* b = observedButtons[0]) {
    // Each button has its own handler, and its first price comes from its own bought count, so
    // melee purchases do not feed the ranged price.
    b->onBuySuccess.Add(engine::Callable<void()>::Bind(this, &UIManager::OnBuyMeleeSuccess));
    b->UpdatePrice(PlayerSave::BoughtMelee(), PlayerSave::CurrentGameLevel());
  }
  if (UIBuyUnit* b = observedButtons[1]) {
    b->onBuySuccess.Add(engine::Callable<void()>::Bind(this, &UIManager::OnBuyRangeSuccess));
    b->UpdatePrice(PlayerSave::BoughtRange(), PlayerSave::CurrentGameLevel());
  }

  // Rate levels are listed as the player sees them, one above the saved level: with 4 saved, shown
  // is 5, and the popup opens if rateGameLevel contains 5 and the last recorded level is not 5.
  const int shown = PlayerSave::CurrentGameLevel() + 1;
  if (GameDatabase* db = GameDatabase::Instance()) {
    const auto& levels = db->rateGameLevel;
    if (std::find(levels.begin(), levels.end(), shown) != levels.end() && PlayerSave::LatestRateLevel() != shown) {
      // Recorded when it really shows: behind another popup it waits for that one to close.
      if (auto* r = ratePopup.Need(*this, "ratePopup")) PopupQueue::Open(*r, [shown] { PlayerSave::SetLatestRateLevel(shown); });
    }
  }

  if (auto* p = EnvironmentProgress.Need(*this, "EnvironmentProgress")) p->FillEnvironmentBar(PlayerSave::CurrentGameLevel());
}

void UIManager::OnDestroy() {
  // Without a completed Init there is nothing to remove, and the Observer is not touched.
  if (!observersAdded) return;
  Observer* obs = Observer::Instance();
  void (UIManager::*setGold)(std::any) = &UIManager::SetGold;
  obs->RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(this, setGold));
  void (UIBuyUnit::*goldChange)(std::any) = &UIBuyUnit::OnGoldChange;
  // Iterates by reference so that each stored pointer is really cleared after its removal.
  for (UIBuyUnit*& btn : observedButtons) {
    if (btn) obs->RemoveObserver(EventID::COIN_CHANGE, CallBackObserver::Bind(btn, goldChange));
    btn = nullptr;
  }
  observersAdded = false;
}

// The unit and its count are committed together, so the next price never forgets a sale.
void UIManager::OnBuyMeleeSuccess() {
  PlayerSave::CommitScope purchase;
  // Type 0 is the melee unit and 1 the ranged one, in the same order as buyUnitBtn.
  AddChampionToPlayerBoard(0);
  PlayerSave::SetBoughtMelee(PlayerSave::BoughtMelee() + 1);
}

void UIManager::OnBuyRangeSuccess() {
  PlayerSave::CommitScope purchase;
  AddChampionToPlayerBoard(1);
  PlayerSave::SetBoughtRange(PlayerSave::BoughtRange() + 1);
}

void UIManager::SetLevelTitle(int level) {
  // The table's text holds "{}" where the number goes (a plain replace: content is not a format).
  std::string title = Strings::Text("hud.level");
  // Only the first "{}" is replaced, so "Level {}" with 7 gives "Level 7"; a text without it is
  // shown unchanged.
  if (auto at = title.find("{}"); at != std::string::npos) title.replace(at, 2, std::to_string(level));
  SetLevelTitle(title);
}

void UIManager::SetLevelTitle(const std::string& str) {
  if (auto* t = levelTitleTxt.Need(*this, "levelTitleTxt")) t->SetText(str);
}

void UIManager::SetGold(std::any dat) {
  // The pointer form of any_cast yields null instead of throwing on another type. The sender must
  // therefore pass exactly an int64_t: a plain int is ignored and the label keeps its old text.
  if (const auto* gold = std::any_cast<int64_t>(&dat)) SetGold(*gold);
}

void UIManager::SetGold(int64_t gold) {
  // Uses Get rather than Need because this label is optional and may rightly be empty.
  if (auto* t = goldTxt.Get()) t->SetText(AbbreviationLongString(gold));
}

void UIManager::SetActiveBuyUnitGroup(bool status) {
  if (auto* g = buyUnitBtnGroup.Need(*this, "buyUnitBtnGroup")) g->SetActive(status);
}

void UIManager::SetActiveAllMainMenuElement(bool status) {
  if (auto* t = topGroup.Need(*this, "topGroup")) t->SetActive(status);
  if (auto* b = botGroup.Need(*this, "botGroup")) b->SetActive(status);
}

void UIManager::StartFightButton() {
  if (auto* ex = GPExecutor::Instance()) ex->StartGame();
}

// Does nothing when there is no executor or it has no GPMerge gameplay. Being static, it reaches
// the board through the mode, so a missing board is reported against the mode and not this object.
void UIManager::AddChampionToPlayerBoard(int champTypeId) {
  auto* ex = GPExecutor::Instance();
  auto* mode = ex ? ex->Gameplay<GPMerge>() : nullptr;
  if (!mode) return;
  if (auto* board = mode->playerBoard.Need(*mode, "playerBoard"))
    board->AddChampionAtFirstEmptySlot(champTypeId);
}

void UIManager::ShowAdNotAvailablePopup() {
  // The previous toast stops where it stands; its fade never runs.
  adNotAvailablePopupSeq.Kill(false);
  engine::ui::CanvasGroup* group = adNotAvailablePopup.Need(*this, "adNotAvailablePopup");
  if (!group) return;
  // The callbacks hold this reference by value and test it each time, since they run long after
  // this method has returned.
  engine::Ref<engine::ui::CanvasGroup> g(group);
  engine::Transform* t = &group->GetTransform();
  adNotAvailablePopupSeq = engine::Tween::NewSequence();
  adNotAvailablePopupSeq.SetLink(group);
  // The steps run one after another: 0.2 s growing to 1.05, 0.3 s settling at 1, 2 s of rest and
  // 0.5 s of fading, 3 s in all.
  adNotAvailablePopupSeq
      .AppendCallback([g] {
        if (auto* cg = g.Get()) {
          // The previous fade left alpha at 0, or part way if it was killed, so it is restored
          // before the object shows.
          cg->alpha = 1;
          cg->GetSceneObject().SetActive(true);
        }
      })
      .Append(engine::Tween::Scale(t, 1.05f, 0.2f).SetEase(engine::Ease::OutBack))
      .Append(engine::Tween::Scale(t, 1.f, 0.3f).SetEase(engine::Ease::Linear))
      .AppendInterval(2.f)
      .Append(engine::Tween::Float(1.f, 0.f, 0.5f, [g](float v) {
                if (auto* cg = g.Get()) cg->alpha = v;
              }).SetEase(engine::Ease::Linear));
}

// Fills in the icon and name before the popup is handed to the queue. An icon that UIIcons cannot
// supply leaves the previous sprite in place.
void UIManager::NewEnvironmentPopup(const EnvironmentData& enviData) {
  if (auto* i = environmentPopupIcon.Need(*this, "environmentPopupIcon"))
    if (auto s = UIIcons::Get(enviData.icon)) i->SetSprite(s);
  if (auto* t = environmentPopupNameText.Need(*this, "environmentPopupNameText")) t->SetText(enviData.environmentName);
  if (auto* p = environmentPopup.Need(*this, "environmentPopup")) PopupQueue::Open(*p);
}

void UIManager::OnPlayerMergeChamp(Champion* mergedChamp) {
  if (!mergedChamp || !mergedChamp->soData) return;
  const ChampionData& d = *mergedChamp->soData;
  // Only the first merge of a champion gets past this check; later ones neither show the card nor
  // write to the save.
  if (PlayerSave::HasMergedChamp(d)) return;
  if (!ignoreDisplayNewCard) {
    if (auto* c = cardMerged.Need(*this, "cardMerged")) c->Display(d);
    if (auto* p = mergePanel.Need(*this, "mergePanel")) PopupQueue::Open(*p);
  }
  // Outside the ignoreDisplayNewCard test, so a merge whose card was suppressed still counts as
  // seen and will not show it later.
  PlayerSave::SetHasMergedChamp(d, 1);
}
