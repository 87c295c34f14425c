/*
 * Answers whether a widget can be seen or pressed, by running cheap state checks before the screen
 * rect test. ClickButton chains the rest: find by name, test visibility and interactability, then
 * press.
 */
#include "engine/ui/UIQuery.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

Button* UIQuery::FindButton(Engine& engine, std::string_view name) {
  for (auto* b : engine.FindAll<Button>())
    if (b->GetSceneObject().Name() == name) return b;
  return nullptr;
}

bool UIQuery::IsVisible(const Component& widget) {
  if (!widget.IsActiveAndEnabled()) return false;
  const SceneObject& o = widget.GetSceneObject();
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) return false;
  Canvas* canvas = rt->GetCanvas();
  if (!canvas || !canvas->IsActiveAndEnabled()) return false;
  if (ComputeGroupState(o).alpha <= 0) return false;
  const Graphic* g = nullptr;
  // A selectable is judged by its target graphic, other widgets by themselves if they are
  // graphics. With no graphic, the alpha test is skipped.
  if (auto* s = dynamic_cast<const Selectable*>(&widget)) g = s->TargetGraphic();
  else g = dynamic_cast<const Graphic*>(&widget);
  if (g && (!g->IsActiveAndEnabled() || g->color.a * g->tint.a <= 0)) return false;
  glm::vec4 r = rt->ScreenRect();
  float w = float(Screen::Width()), h = float(Screen::Height());
  if (r.z <= 0 || r.w <= 0) return false;
  // Strict comparisons: a rect that merely touches a screen edge, such as one starting at x equal
  // to the width, is off screen.
  return r.x < w && r.y < h && r.x + r.z > 0 && r.y + r.w > 0;
}

bool UIQuery::IsClickable(const Button& button) { return IsVisible(button) && button.IsInteractable(); }

bool UIQuery::Click(Button& button) { return IsClickable(button) && button.Click(); }

bool UIQuery::ClickButton(Engine& engine, std::string_view name) {
  Button* b = FindButton(engine, name);
  return b && Click(*b);
}

}  // namespace engine::ui
