#pragma once
// One bonus level in the browser: title, picture and one of three states (locked with its unlock
// level, unlock by video, play). Clicking plays it, after a video when it still needs unlocking.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/data/LevelBonusState.h"
#include "game/framework/SerializedDictionary.h"
#include "game/framework/Wiring.h"

using DictionaryLevelBonusStateText = SerializedDictionary<LevelBonusState, Required<engine::ui::Text>>;
using DictionaryLevelBonusStateIcon = SerializedDictionary<LevelBonusState, std::shared_ptr<engine::ui::Sprite>>;

class UILevelBonusItem : public engine::Behaviour {
 public:
  bool autoHideIconOnLock = false;
  Required<engine::ui::Button> mainBtn;
  Required<engine::ui::Text> title;
  Required<engine::ui::UIImage> icon;
  Required<engine::ui::UIImage> bg;
  DictionaryLevelBonusStateText modeVisualObj;  // one label per state; the Lock one carries the unlock level
  DictionaryLevelBonusStateIcon bgPicture;      // background per state
  LevelBonusState currentLevelBonusState = LevelBonusState::Lock;
  int32_t currentLevelBonus = 0;

  engine::ui::Button* MainButton() const { return mainBtn.Get(); }
  void SetCurrentLevelBonus(int x) { currentLevelBonus = x; }
  void SetTitleLevel(int x);
  void SetIcon(std::shared_ptr<engine::ui::Sprite> picture);
  void SetLockRequirement(int level);
  void SetMode(LevelBonusState levelBonusState);
  void OnClickMainButton();

 protected:
  void OnCreate() override;

 private:
  void ContinueAction();
};
