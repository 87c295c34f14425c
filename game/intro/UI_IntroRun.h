#pragma once
// The intro's start control: a tap anywhere hides the hint and starts the run.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/core/SceneObject.h"

class MNG_IntroRun;

class UI_IntroRun : public engine::Behaviour {
 public:
  Required<MNG_IntroRun> gameplay;
  Required<engine::SceneObject> guide;  // the start hint

  void StartGame();
};
