#pragma once
// Keeps its object facing the way the camera looks, after everything else of the frame moved.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class Billboard : public engine::Behaviour {
 public:
  bool useMainCameraOnInit = true;
  engine::Ref<engine::SceneObject> cam;  // the camera's object

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};
