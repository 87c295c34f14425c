#pragma once
// The main scene's bonus level browser: the list of every bonus level with its saved state, the
// offer when the current normal level has just unlocked one, the HUD button that opens the list,
// and the way back from a bonus level to the normal game.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/Wiring.h"

class UILevelBonusItem;

class UILevelBonusV2 : public engine::Behaviour {
 public:
  bool isInit = true;              // false: nothing at creation (the bonus scene's copy only goes back)
  bool autoHideOpenButton = true;  // hide the open button before firstLevelUnlockBonus
  // Only the browser's copy (isInit) reads these; the bonus scene's copy leaves them empty.
  Required<engine::ui::Button> openBonusLevelPanelBtn;
  Required<engine::SceneObject> itemHolder;
  engine::ObjectTemplate itemTemplate;  // builds one UILevelBonusItem; required
  Required<engine::SceneObject> bonusLevelPopup;
  Required<engine::ui::Button> playTutBtn, playWithAdsBtn, getBtn;
  int32_t levelBonus = 0;  // the bonus level belonging to the current normal level

  void BackToMainScene();
  // The index of bonus level belonging to normal level index `level` with interval `interval`.
  static int32_t LevelBonusFor(int32_t level, int32_t interval);
  // Whether normal level index `level` offers bonus level LevelBonusFor(level) (before its state).
  static bool IsOfferLevel(int32_t level, int32_t interval, int32_t count);

 protected:
  void OnCreate() override;

 private:
  void PopupBonusLevel(bool isFree);
  void PlayButton();
  void PlayButtonWithAds();
  void BonusLevelPopupSkipButton();
  void BuildList(int32_t count, int32_t interval);
};
