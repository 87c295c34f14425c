#pragma once
// Display settings the scene asks for: the frame rate to pace to, and a screen that never sleeps.
#include "engine/core/Behaviour.h"

class TargetFPS : public engine::Behaviour {
 public:
  int fps = 60;

 protected:
  void OnCreate() override;
};

class NeverSleep : public engine::Behaviour {
 protected:
  void OnStart() override;
};
