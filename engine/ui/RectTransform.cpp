/*
 * Resolves anchors, pivot and offsets into a rectangle plus a matrix to screen pixels. Layout
 * climbs the parents recursively until a root canvas, or an object whose direct parent has no
 * RectTransform, and LayoutIn then applies one level at a time on the way back. Results are not
 * stored here, so each query repeats the climb and sees the current values.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

glm::vec2 RectLayout::ToScreen(glm::vec2 local) const {
  glm::vec4 p = toScreen * glm::vec4(local, 0, 1);
  return {p.x, p.y};
}

bool RectLayout::ToLocal(glm::vec2 screen, glm::vec2& local) const {
  // The 2D part of the matrix (x, y columns and translation) is all that maps the rect.
  glm::mat2 m{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
  float det = glm::determinant(m);
  // An element scaled to zero on an axis cannot be inverted. `local` is then left untouched, and
  // Contains reports a miss.
  if (std::abs(det) < 1e-12f) return false;
  local = glm::inverse(m) * (screen - glm::vec2(toScreen[3]));
  return true;
}

bool RectLayout::Contains(glm::vec2 screen) const {
  glm::vec2 l;
  if (!ToLocal(screen, l)) return false;
  // All four edges count as inside, so two touching rectangles both contain their shared edge. A
  // negative size contains nothing.
  return l.x >= rectMin.x && l.y >= rectMin.y && l.x <= rectMin.x + rectSize.x &&
         l.y <= rectMin.y + rectSize.y;
}

std::array<glm::vec2, 4> RectLayout::Corners() const {
  glm::vec2 a = rectMin, b = rectMin + rectSize;
  return {ToScreen({a.x, a.y}), ToScreen({a.x, b.y}), ToScreen({b.x, b.y}), ToScreen({b.x, a.y})};
}

glm::vec4 RectLayout::Bounds() const {
  auto c = Corners();
  glm::vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivotAt;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // The anchors already span the parent, so the delta only shrinks it: a 300 unit parent with
  // inset 10 gives 300 - 20 = 280.
  sizeDelta = {-2 * inset, -2 * inset};
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
  glm::vec2 aMin = parent.rectMin + parent.rectSize * anchorMin;
  glm::vec2 aMax = parent.rectMin + parent.rectSize * anchorMax;
  RectLayout out;
  out.rectSize = (aMax - aMin) + sizeDelta;
  // The pivot lies at its own fraction of the anchored span. With aMin -200, aMax 200, pivot 0.5
  // and offset 10 it lands at x = 10.
  glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  // The pivot is the origin of the element's space, so a width of 100 with pivot 0.5 starts at
  // -50.
  out.rectMin = -out.rectSize * pivot;
  const Transform& t = GetTransform();
  glm::vec3 s = t.LocalScale();
  // Read from right to left: scale and rotate about the pivot, move the pivot into place, then
  // apply the parent. Children therefore inherit the press scale as well.
  out.toScreen = glm::translate(parent.toScreen, glm::vec3(pivotPos, 0)) * glm::mat4_cast(t.LocalRotation()) *
                 glm::scale(glm::mat4(1), glm::vec3(s.x * visualScale.x, s.y * visualScale.y, 1));
  return out;
}

RectLayout RectTransform::Layout(glm::vec2 screenSize) const {
  const SceneObject& o = GetSceneObject();
  if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootLayout(screenSize);
  const Transform* parent = GetTransform().Parent();
  if (parent) {
    if (auto* prt = parent->GetSceneObject().GetComponent<RectTransform>()) return LayoutIn(prt->Layout(screenSize));
  }
  // Not under a canvas: lay out against the whole screen at one pixel per unit.
  RectLayout screen;
  screen.rectSize = screenSize;
  return LayoutIn(screen);
}

RectLayout RectTransform::Layout() const {
  return Layout(glm::vec2(Screen::Width(), Screen::Height()));
}

glm::vec2 RectTransform::ScreenCenter() const {
  RectLayout l = Layout();
  return l.ToScreen(l.rectMin + l.rectSize * 0.5f);
}

Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetSceneObject().GetComponent<Canvas>(); c && c->Enabled()) found = c;
  return found;
}

}  // namespace engine::ui
