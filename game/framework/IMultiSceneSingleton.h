#pragma once
// A single-instance service that survives ServiceFactory::Reset (and so every scene unload).
#include "engine/core/Routine.h"

namespace Velmora {

class IMultiSceneSingleton {
 public:
  virtual ~IMultiSceneSingleton() = default;
  virtual engine::Routine HandleNewSceneLoaded() = 0;
};

}  // namespace Velmora
