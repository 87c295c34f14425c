/*
 * Scales canvas units to pixels and keeps a per-engine list of enabled canvases. Each canvas holds
 * a back pointer to the registry that lists it, and either side clears the link when it goes, so
 * engine and canvas may be destroyed in either order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine::ui {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  float lw = std::log2(screenSize.x / referenceResolution.x);
  float lh = std::log2(screenSize.y / referenceResolution.y);
  // Blending logs treats doubling and halving evenly: with the default 1080x1920 reference and
  // match 0.5, a 2160x1920 screen gives logs 1 and 0, so 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

RectLayout Canvas::RootLayout(glm::vec2 screenSize) const {
  float s = ScaleFactor(screenSize);
  RectLayout l;
  l.toScreen = glm::scale(glm::mat4(1), glm::vec3(s, s, 1));
  l.rectMin = {0, 0};
  // Dividing by the scale makes the rect cover exactly the screen once toScreen multiplies it
  // back.
  l.rectSize = screenSize / s;
  return l;
}

bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetSceneObject().GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

CanvasRegistry::~CanvasRegistry() {
  for (Canvas* c : live_) c->registry_ = nullptr;
}

void CanvasRegistry::Add(Canvas& c) {
  if (c.registry_ == this) return;
  if (c.registry_) c.registry_->Remove(c);
  c.registry_ = this;
  live_.push_back(&c);
}

void CanvasRegistry::Remove(Canvas& c) {
  if (c.registry_ != this) return;
  std::erase(live_, &c);
  c.registry_ = nullptr;
}

Canvas::~Canvas() {
  if (registry_) registry_->Remove(*this);
}

void Canvas::OnEnable() {
  if (auto* e = Engine::CurrentOrNull()) e->System<CanvasRegistry>().Add(*this);
}

void Canvas::OnDisable() {
  if (registry_) registry_->Remove(*this);
}

void Canvas::OnCreate() {
  if (!GetSceneObject().GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace engine::ui
