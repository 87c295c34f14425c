#pragma once
// Attribution: registered and initialised beside the backend; it sends nothing.
#include "game/framework/IService.h"
#include "game/framework/velmora/Singleton.h"

class AttributionManager : public Velmora::Singleton<AttributionManager>, public Velmora::IService {
 public:
  void Initialize() override;
};
