#include "game/ui/UITextCountAnimation.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/ui/NumberFormat.h"

void UITextCountAnimation::OnCreate() {
  if (!label) label = GetSceneObject().GetComponent<engine::ui::Text>();
}

// The label never stays behind on an old value while hidden; a count under way still runs to
// its end on the same value.
void UITextCountAnimation::OnDisable() {
  if (currentValue != targetValue) SetText(targetValue);
}

std::string UITextCountAnimation::Grouped(int64_t number) {
  const bool negative = number < 0;
  // Digits of the magnitude, safe for the most negative value too.
  uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

void UITextCountAnimation::SetText(int64_t number) {
  currentValue = number;
  engine::ui::Text* t = label.Get();
  if (!t) return;
  if (useAbbreviation)
    t->SetText(NumberFormat::Abbreviate(number));
  else
    t->SetText(useSeperator ? Grouped(number) : std::to_string(number));
}

void UITextCountAnimation::SetTargetValue(int64_t newTarget, bool force) {
  targetValue = newTarget;
  countTween.Kill(false);
  if (force) {
    SetText(targetValue);
    return;
  }
  engine::Ref<UITextCountAnimation> self(this);
  const double from = static_cast<double>(currentValue), to = static_cast<double>(targetValue);
  countTween = engine::Tween::Float(0.f, 1.f, kCountSeconds,
                                    [self, from, to](float k) {
                                      // Halves go to the even neighbour (the default rounding).
                                      if (auto* me = self.Get())
                                        me->SetText(static_cast<int64_t>(std::nearbyint(from + (to - from) * double(k))));
                                    })
                   .OnComplete([self] {
                     if (auto* me = self.Get()) me->SetText(me->targetValue);
                   });
}
