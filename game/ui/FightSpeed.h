#pragma once
// The HUD's fight speed toggle: x2 runs fights at twice the game speed. Off by default; the
// choice is kept in the store across launches. Only fights speed up: the board, the popups
// and the result screen keep their pace, and a pause (time scale 0) is left alone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/Wiring.h"

class FightSpeed : public engine::Behaviour {
 public:
  static constexpr const char* kStoreKey = "fight_speed_x2";  // 1 on, absent or 0 off
  static constexpr float kFastScale = 2;

  Required<engine::ui::Button> speedBtn;  // inspector-set
  Required<engine::ui::Text> speedTxt;    // shows "x1" or "x2"

  static bool IsOn();
  static void SetOn(bool on);  // stores the choice at once
  void Toggle();

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Apply();
  bool fighting = false;
  bool sped = false;  // this toggle set the fast scale
};
