#pragma once
// The card collection: a tab per player unit family, and a card per level of the family's
// upgrade chain, shown as a silhouette until the player has merged into that level.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UICardSlot;

class UICardsInventory : public engine::Behaviour {
 public:
  static constexpr float kFocusSeconds = 0.25f;  // the focus bar's glide to a new tab

  // Inspector-set (by the scene builder). Tab i shows the player family of type i.
  std::vector<Required<engine::ui::Toggle>> tabToggles;
  std::vector<Required<engine::ui::Text>> tabTxt;           // captions, by tab
  std::vector<Required<UICardSlot>> cards;                  // first level first
  Optional<engine::ui::RectTransform> focusTabBar;           // a sibling of the tabs; may be empty
  glm::vec4 tabTxtColorEnable{1, 1, 1, 1}, tabTxtColorDisable{0.6f, 0.6f, 0.65f, 1};

  int LatestTab() const { return latestTab; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Refresh(int tabID);
  void OnTabValueChange(int tabID, bool status);

  int latestTab = 0;
  engine::Tween focusTween;
};
