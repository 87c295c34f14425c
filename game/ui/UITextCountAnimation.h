#pragma once
// A number label that counts to a new value over a second instead of jumping.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"

class UITextCountAnimation : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 1;  // game seconds of one count

  bool useSeperator = false;  // digits grouped in threes with ","
  // Shows the HUD's abbreviation (1.2K) instead of every digit; wins over useSeperator.
  bool useAbbreviation = false;
  Required<engine::ui::Text> label;  // the label on this object when left empty
  // 64-bit so that any gold amount shows exactly.
  int64_t currentValue = 0;
  int64_t targetValue = 0;

  // Counts from the value shown to newTarget, or, with force, shows it at once. A count under
  // way is dropped where it stands.
  void SetTargetValue(int64_t newTarget, bool force);
  void SetText(int64_t number);
  bool IsCounting() const { return countTween.IsActive(); }

  static std::string Grouped(int64_t number);
  // The value shown at fraction k of a count from `from` to `to`.
  static int64_t Between(int64_t from, int64_t to, float k);

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  engine::Tween countTween;
};
