#pragma once
// One unit level shown as a card: name, picture, hit points and damage; or as a locked silhouette.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Wiring.h"

class ChampionData;

class UICardSlot : public engine::Behaviour {
 public:
  Required<engine::ui::Text> champNameLabel;
  Required<engine::ui::UIImage> champIconImg;
  Optional<engine::ui::Text> hpTxt;
  Optional<engine::ui::Text> dmgTxt;
  Optional<engine::SceneObject> lockFrame;

  void Display(const ChampionData& champData);
  // Black silhouette and lock overlay while locked; clearing it leaves the colour to Display.
  void ActiveLockFrame(bool value);
};
