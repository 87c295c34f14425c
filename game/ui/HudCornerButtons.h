#pragma once
// Small round buttons of the HUD (settings, cards) in a corner the screen's shape leaves free: in
// portrait a column at the right edge under the top bar, in landscape a row in the top left
// corner beside the title. Runs at start and again whenever the screen size changes.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/RectTransform.h"

class HudCornerButtons : public engine::Behaviour {
 public:
  // Inspector-set: rects filling the HUD's safe area as parent, first button first.
  std::vector<Required<engine::ui::RectTransform>> buttons;
  float topBar = 420;  // canvas units the top bar takes from the top edge
  float gap = 30;      // canvas units between buttons and from the edges

  void Apply(glm::ivec2 screen);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  glm::ivec2 applied{0, 0};
};
