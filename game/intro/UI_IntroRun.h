#pragma once
// The intro's start control: a tap anywhere hides the hint and starts the run.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class MNG_IntroRun;

class UI_IntroRun : public engine::Behaviour {
 public:
  engine::Ref<MNG_IntroRun> gameplay;
  engine::Ref<engine::SceneObject> guide;  // the start hint

  void StartGame();
};
