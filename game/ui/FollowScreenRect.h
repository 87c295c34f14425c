#pragma once
// Keeps a rect centred on another one's place on screen, wherever the screen layout moved it
// (the tutorial's buy button takes the fight button's place in every screen shape).
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class FollowScreenRect : public engine::Behaviour {
 public:
  // Inspector-set. `rect` is centred in a parent that fills `canvas`.
  Required<engine::ui::RectTransform> rect, target;
  Required<engine::ui::Canvas> canvas;

 protected:
  void OnLateUpdate() override;
};
