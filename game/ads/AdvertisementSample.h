#pragma once
// The ad sample of the Menu scene: keys A (interstitial, then Menu again), B (smart banner) and
// C (rewarded video), and one operation per button.
#include "engine/core/Behaviour.h"

class AdvertisementSample : public engine::Behaviour {
 public:
  void ShowBanner();
  void ShowSmartBanner();
  void ShowAdaptiveBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();

 protected:
  void OnUpdate() override;
};
