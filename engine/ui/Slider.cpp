/*
 * Maps a pointer position or a number to a clamped value and mirrors it in the anchors of the fill
 * and the handle. Pointer input becomes a fraction of the track and reaches SetValue through
 * SetNormalizedValue, so both routes share the same limits. Visuals are updated before listeners
 * are called.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::ui {

void Slider::SetValue(float v, bool notify) {
  // The limits may be given in reverse, while std::clamp needs them ordered.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for reversed limits: value 2 between 10 and 0 gives -8 / -10 = 0.8.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue + (maxValue - minValue) * t, notify); }

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(glm::vec2 screen) {
  // Track along the fill's parent when there is one (the fill area), else the slider itself.
  const RectTransform* track = GetSceneObject().GetComponent<RectTransform>();
  // The fill's own rectangle changes with the value, so its parent serves as the fixed scale.
  if (RectTransform* f = fillRect.Get()) {
    if (auto* p = f->GetTransform().Parent())
      if (auto* prt = p->GetSceneObject().GetComponent<RectTransform>()) track = prt;
  }
  if (!track) return;
  RectLayout l = track->Layout();
  glm::vec2 local;
  if (!l.ToLocal(screen, local) || l.rectSize.x <= 0 || l.rectSize.y <= 0) return;
  // On a track 200 wide starting at -100, local x 50 gives 0.75, or 0.25 from right to left.
  glm::vec2 t = (local - l.rectMin) / l.rectSize;
  float n = 0;
  switch (direction) {
    case SliderDirection::LeftToRight: n = t.x; break;
    case SliderDirection::RightToLeft: n = 1 - t.x; break;
    case SliderDirection::BottomToTop: n = t.y; break;
    case SliderDirection::TopToBottom: n = 1 - t.y; break;
  }
  SetNormalizedValue(std::clamp(n, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  if (RectTransform* f = fillRect.Get()) {
    glm::vec2 mn(0), mx(1);
    // A reversed fill grows from the far end: n = 0.25 spans 0.75 to 1.
    if (reversed) mn[axis] = 1 - n;
    else mx[axis] = n;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    glm::vec2 mn(0), mx(1);
    float at = reversed ? 1 - n : n;
    // Equal anchors on this axis leave the handle's length to its sizeDelta.
    mn[axis] = mx[axis] = at;
    h->SetAnchors(mn, mx);
  }
}

}  // namespace engine::ui
