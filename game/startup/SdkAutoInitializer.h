#pragma once
// Sits in the first scene: reads connectivity once a real second, shows the no-internet overlay
// while offline, and starts consent and app-open ads at the first connected reading, the ad
// façade one second and the analytics backend two seconds after the first reading.
#include "engine/core/Behaviour.h"
#include "engine/motion/Observable.h"

namespace Velmora {

class SdkAutoInitializer : public engine::Behaviour {
 public:
  bool initAppTrackingTransparency = true;
  bool initAppOpenAd = true;
  bool initAdvertisement = true;
  bool initBackend = true;
  engine::Observable<bool> internetObservable;  // built on the first frame

  static constexpr float kConnectTimeout = 60.f;  // real seconds to wait for a first connection

 protected:
  void OnStart() override;
};

}  // namespace Velmora
