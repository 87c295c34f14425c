#pragma once
// Base of the controls (button, toggle, slider, input field): interactable state, and the
// look of hover, press and disabled on a target graphic (colour tint and/or scale punch).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

class Selectable : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted; may be empty (then the graphic on this object, if any)
  Transition transition = Transition::ColorTintAndScale;
  glm::vec4 normalColor{1};
  glm::vec4 highlightedColor{0.95f, 0.95f, 0.95f, 1};
  glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
  float pressedScale = 0.93f;  // visual scale while held
  float fadeDuration = 0.08f;  // seconds of real time to reach a new look

  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;

  void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

  void OnUpdate() override;
  // Jumps to the current look at once (no fade).
  void SnapLook();

 protected:
  void OnDisable() override;
  // A short grow-and-settle on click, even without a press (programmatic clicks).
  void Punch() { punch_ = 1; }

 private:
  glm::vec4 TargetTint() const;
  float TargetScale() const;
  bool hovered_ = false, pressed_ = false;
  float punch_ = 0;  // 1 right after a click, decays to 0
};

}  // namespace engine::ui
