/*
 * Presents one bonus level and acts on clicks according to its state. SetMode stores the state and
 * adapts the label, background, icon and button to it; OnClickMainButton reads the same state to
 * refuse, show a video or play. The level index must be set as well before a click, since both the
 * unlock and the play are saved under it.
 */
#include "game/ui/UILevelBonusItem.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/ui/BonusAds.h"

void UILevelBonusItem::OnCreate() {
  if (!mainBtn) mainBtn = GetComponent<engine::ui::Button>();
  if (auto* b = mainBtn.Need(*this, "mainBtn")) b->onClick.Add(engine::Callable<void()>::Bind(this, &UILevelBonusItem::OnClickMainButton));
}

void UILevelBonusItem::SetTitleLevel(int x) {
  if (auto* t = title.Need(*this, "title")) t->text = fmt::format("Bonus {}", x);
}

void UILevelBonusItem::SetIcon(std::shared_ptr<engine::ui::Sprite> picture) {
  if (auto* i = icon.Need(*this, "icon")) i->sprite = std::move(picture);
}

void UILevelBonusItem::SetLockRequirement(int level) {
  // A lookup with find adds no empty Lock entry, which SetMode would later visit as an unset
  // label.
  auto it = modeVisualObj.find(LevelBonusState::Lock);
  if (it != modeVisualObj.end())
    if (auto* t = it->second.Need(*this, "modeVisualObj")) t->text = fmt::format("Unlock at Lv.{}", level);
}

void UILevelBonusItem::SetMode(LevelBonusState s) {
  currentLevelBonusState = s;
  for (auto& [state, label] : modeVisualObj)
    if (auto* t = label.Need(*this, "modeVisualObj")) t->GetSceneObject().SetActive(state == s);
  if (auto* b = bg.Need(*this, "bg")) {
    auto it = bgPicture.find(s);
    // A state without a background entry keeps the previous one.
    if (it != bgPicture.end()) b->sprite = it->second;
  }
  if (auto* i = icon.Need(*this, "icon")) i->GetSceneObject().SetActive(!(autoHideIconOnLock && s == LevelBonusState::Lock));
  if (auto* b = mainBtn.Need(*this, "mainBtn")) b->interactable = s != LevelBonusState::Lock;
}

void UILevelBonusItem::OnClickMainButton() {
  switch (currentLevelBonusState) {
    case LevelBonusState::Lock:
      return;
    case LevelBonusState::UnlockByAds: {
      // The item may be destroyed while the video runs, so the callback holds a Ref and gives up
      // when it is empty.
      engine::Ref<UILevelBonusItem> self(this);
      BonusAds::ShowRewardedVideo("Unlock_Level_Bonus", [self](bool success) {
        UILevelBonusItem* me = self.Get();
        if (!me || !success) return;
        // The unlock is saved before play starts, so it outlasts this item. A failed video returns
        // earlier and leaves the state at UnlockByAds, ready for another click.
        PlayerSave::SetLevelBonusState(me->currentLevelBonus, LevelBonusState::Play);
        me->ContinueAction();
      });
      return;
    }
    case LevelBonusState::Play:
      ContinueAction();
      return;
  }
}

void UILevelBonusItem::ContinueAction() {
  // PlayBonusLevel takes no index, so the chosen level has to be saved before the call.
  PlayerSave::SetCurrentBonusLevel(currentLevelBonus);
  if (GPExecutor* ex = GPExecutor::Instance()) ex->PlayBonusLevel();
}
