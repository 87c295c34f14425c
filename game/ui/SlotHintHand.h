#pragma once
// A pointing hand that glides from one slot of a board to another on screen, again and again,
// showing the drag a hint asks for. It follows the slots through the camera, so it stays on
// them for every phone shape and camera framing.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class MergeChamp;

class SlotHintHand : public engine::Behaviour {
 public:
  // Inspector-set (by the scene builder).
  Required<MergeChamp> board;
  int fromSlot = 0, toSlot = 0;              // slot indices of the board
  Required<engine::ui::RectTransform> hand;  // centred in a rect that fills the canvas
  Required<engine::ui::Canvas> canvas;
  glm::vec2 fingertip{30, -60};  // canvas units from the fingertip to the hand picture's centre
  float glideSeconds = 1.4f;     // one glide, real seconds; the hand then starts over

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  double startTime = 0;  // real seconds
};
