#pragma once
// Keeps its object facing the way the camera looks, after everything else of the frame moved.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class SceneObject;
}

class Billboard : public engine::Behaviour {
 public:
  bool useMainCameraOnInit = true;
  Optional<engine::SceneObject> cam;  // the camera's object; the main camera's when empty

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};
