#pragma once
// A value between min and max, set by pressing or dragging along the slider's rect; shows it by
// stretching a fill rect and moving a handle rect (anchors are rewritten).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // may be empty
  Ref<RectTransform> handleRect;  // may be empty
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); listeners hear only real changes when notify is set.
  void SetValue(float v, bool notify = true);
  // 0..1 position of the value between min and max.
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 protected:
  void OnCreate() override { UpdateVisuals(); }

 private:
  void SetFromPointer(glm::vec2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine::ui
