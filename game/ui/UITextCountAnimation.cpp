#include "game/ui/UITextCountAnimation.h"

#include <algorithm>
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

int64_t UITextCountAnimation::Between(int64_t from, int64_t to, float k) {
  // In long double, which holds every 64-bit integer; halves go to the even neighbour. Kept
  // within the two ends, so that a count near the 64-bit limits never converts out of range.
  const long double v = std::nearbyint(static_cast<long double>(from) +
                                       (static_cast<long double>(to) - static_cast<long double>(from)) * k);
  const int64_t lo = std::min(from, to), hi = std::max(from, to);
  if (v <= static_cast<long double>(lo)) return lo;
  if (v >= static_cast<long double>(hi)) return hi;
  return static_cast<int64_t>(v);
}

void UITextCountAnimation::SetText(int64_t number) {
  currentValue = number;
  engine::ui::Text* t = label.Need(*this, "label");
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
  const int64_t from = currentValue, to = targetValue;
  countTween = engine::Tween::Float(0.f, 1.f, kCountSeconds,
                                    [self, from, to](float k) {
                                      if (auto* me = self.Get()) me->SetText(Between(from, to, k));
                                    })
                   .OnComplete([self] {
                     if (auto* me = self.Get()) me->SetText(me->targetValue);
                   });
}
