#pragma once
// Implemented by components that take pointer events from the EventSystem. The handler of a hit
// is the nearest live one on the hit widget's object or its ancestors.
#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEventData {
  glm::vec2 position{0};       // pixels, origin bottom left
  glm::vec2 delta{0};          // pixels moved this frame
  glm::vec2 pressPosition{0};  // where the current press began
  int button = 0;              // 0 primary
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Only when released over the handler that took the press.
  virtual void OnPointerClick(const PointerEventData&) {}
  // Every frame the pointer moves while pressed on this handler.
  virtual void OnDrag(const PointerEventData&) {}
  // Keyboard focus (input fields); a press elsewhere takes it away.
  virtual bool TakesFocus() const { return false; }
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

}  // namespace engine::ui
