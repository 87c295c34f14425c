#pragma once
// The main scene's heads-up display and the owner of its popups: level title, gold, the buy
// buttons and the fight button, both result screens, the environment progress bar, and the
// new-environment, new-card, ad-not-available and rate popups. Also the number abbreviation
// every gold, price, hit-point and damage label uses.
#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/motion/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Singleton.h"
#include "game/framework/Wiring.h"
#include "game/ui/NumberFormat.h"

class Champion;
class EnvironmentData;
class UIBuyUnit;
class UICardSlot;
class UIEnvironmentProgress;
class UIResult;

class UIManager : public Singleton<UIManager> {
 public:
  // Index k is the suffix for thousands to the power k; index 0 is never used.
  static constexpr const char (&abbreviationSuffix)[10] = NumberFormat::abbreviationSuffix;

  bool ignoreDisplayNewCard = false;  // record first merges without showing the card popup

  // Inspector-set (by the scene builder).
  Required<engine::SceneObject> topGroup, botGroup;
  Required<engine::ui::Text> levelTitleTxt;
  Optional<engine::ui::Text> goldTxt;  // empty where a counting label writes the gold (GoldCountLabel)
  std::array<Required<UIBuyUnit>, 2> buyUnitBtn;  // 0 melee, 1 ranged
  Required<engine::ui::Button> startBtn;
  Required<engine::SceneObject> buyUnitBtnGroup;
  Optional<engine::ui::Button> backToHomeBtn;  // the bonus scene's way home; empty in the normal scene
  Required<UIEnvironmentProgress> EnvironmentProgress;
  Required<engine::SceneObject> environmentPopup;
  Required<engine::ui::UIImage> environmentPopupIcon;
  Required<engine::ui::Text> environmentPopupNameText;
  Required<engine::SceneObject> mergePanel;
  Required<UICardSlot> cardMerged;
  Required<engine::ui::CanvasGroup> adNotAvailablePopup;
  Required<engine::SceneObject> ratePopup;
  Required<UIResult> winResult, loseResult;

  void Init();
  void SetLevelTitle(int level);
  void SetLevelTitle(const std::string& str);
  void SetGold(std::any dat);
  void SetGold(int64_t gold);
  void SetActiveBuyUnitGroup(bool status);
  void SetActiveAllMainMenuElement(bool status);
  static void StartFightButton();
  static void AddChampionToPlayerBoard(int champTypeId);
  void ShowAdNotAvailablePopup();
  void NewEnvironmentPopup(const EnvironmentData& enviData);
  void OnPlayerMergeChamp(Champion* mergedChamp);

  static std::string AbbreviationLongString(int64_t num) { return NumberFormat::Abbreviate(num); }
  static std::string AbbreviationIntString(int32_t num) { return NumberFormat::Abbreviate(num); }

 protected:
  void OnDestroy() override;

 private:
  void OnBuyMeleeSuccess();
  void OnBuyRangeSuccess();

  engine::Sequence adNotAvailablePopupSeq;  // the toast's running sequence
  bool observersAdded = false;
  // The buttons whose gold observers Init added: removal needs their address even when they
  // were destroyed first (the binding is compared, never called).
  std::array<UIBuyUnit*, 2> observedButtons{};
};
