#pragma once
// Keeps its object alive across scene loads.
#include "engine/core/Behaviour.h"

namespace Velmora {

class DontDestroyOnLoadObject : public engine::Behaviour {
 protected:
  void OnCreate() override;
};

}  // namespace Velmora
