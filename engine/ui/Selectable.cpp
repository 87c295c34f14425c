#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && ComputeGroupState(GetSceneObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetSceneObject().GetComponent<Graphic>();
}

glm::vec4 Selectable::TargetTint() const {
  if (transition == Transition::None || transition == Transition::Scale) return glm::vec4(1);
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

float Selectable::TargetScale() const {
  if (transition != Transition::Scale && transition != Transition::ColorTintAndScale) return 1;
  return pressed_ && IsInteractable() ? pressedScale : 1;
}

void Selectable::OnUpdate() {
  // Linear steps reach the new look in exactly fadeDuration (real time, so pauses do not freeze it).
  float dt = Engine::Current().GetTime().realDeltaTime;
  float k = fadeDuration > 0 ? dt / fadeDuration : 1e9f;
  auto toward = [k](float cur, float target, float range) {
    float step = k * range;
    return cur + std::clamp(target - cur, -step, step);
  };
  // The tint only shows; an engine that presents nothing leaves it (the size still moves: hit
  // tests read it).
  Graphic* g = Engine::Current().Presenting() ? TargetGraphic() : nullptr;
  if (g) {
    glm::vec4 t = TargetTint();
    for (int i = 0; i < 4; ++i) g->tint[i] = toward(g->tint[i], t[i], 1);
  }
  if (auto* rt = GetSceneObject().GetComponent<RectTransform>()) {
    float target = TargetScale();
    if (punch_ > 0) {
      // 0.25 s bump to 108% that settles back.
      punch_ = std::max(0.f, punch_ - dt / 0.25f);
      rt->visualScale = glm::vec2(target * (1 + 0.08f * std::sin(punch_ * 3.14159f)));
      return;
    }
    rt->visualScale = glm::vec2(toward(rt->visualScale.x, target, std::max(0.05f, 1 - pressedScale)));
  }
}

void Selectable::SnapLook() {
  if (Graphic* g = TargetGraphic()) g->tint = TargetTint();
  if (auto* rt = GetSceneObject().GetComponent<RectTransform>()) rt->visualScale = glm::vec2(TargetScale());
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  punch_ = 0;
  SnapLook();
}

}  // namespace engine::ui
