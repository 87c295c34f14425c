#pragma once
// One unit level shown as a card: name, picture, hit points and damage; or as a locked silhouette.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class ChampionData;

class UICardSlot : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> champNameLabel;
  engine::Ref<engine::ui::UIImage> champIconImg;
  engine::Ref<engine::ui::Text> hpTxt;   // may be empty
  engine::Ref<engine::ui::Text> dmgTxt;  // may be empty
  engine::Ref<engine::SceneObject> lockFrame;  // may be empty

  void Display(const ChampionData& champData);
  // Black silhouette and lock overlay while locked; clearing it leaves the colour to Display.
  void ActiveLockFrame(bool value);
};
