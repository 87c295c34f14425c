#pragma once
// The buttons of the rate-the-game popup: rate opens the game's store page, later just closes.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

class RateGame : public engine::Behaviour {
 public:
  // Where store pages of apps live; the app's identifier follows. A deployment setting.
  static constexpr const char* kStoreLinkPrefix = "https://store.merge-battle.invalid/apps/details?id=";

  std::string packageName;  // the app's store identifier
  std::string iosAppId;     // kept for the other store's page; unused here
  std::string storeLink;    // the link last opened
  Required<engine::SceneObject> ratePopup;

  void RateUs();
  void Later();
};
