#pragma once
// Keeps its object alive across scene loads and, from its first frame on, silences the log for
// the rest of the run (release builds ship quiet).
#include "engine/core/Behaviour.h"

namespace Velmora {

class DDOL : public engine::Behaviour {
 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace Velmora
