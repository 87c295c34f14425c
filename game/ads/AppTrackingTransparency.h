#pragma once
// Tracking consent. No prompt exists on this platform: initialising waits one frame and ends.
#include "game/framework/IService.h"
#include "game/framework/velmora/Singleton.h"

class AppTrackingTransparency : public Velmora::Singleton<AppTrackingTransparency>, public Velmora::IService {
 public:
  void Initialize() override;
  bool done = false;  // the consent step has run
};
