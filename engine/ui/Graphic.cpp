/*
 * Looks up the widget's rectangle on demand and adds one at creation if none exists.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const { return GetSceneObject().GetComponent<RectTransform>(); }

void Graphic::OnCreate() {
  if (!Rect()) GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace engine::ui
