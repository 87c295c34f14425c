#pragma once
// Base of every drawn widget: a colour, whether it catches the pointer, and the geometry it adds
// to the draw list. Needs a RectTransform on its object (added on creation when missing).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshBuilder.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1};        // linear RGBA 0..1
  bool raycastTarget = true;  // catches the pointer (and blocks what lies below)
  glm::vec4 tint{1};          // set by button transitions, multiplies colour when drawn

  RectTransform* Rect() const;
  // Adds this widget's triangles. `color` is the final colour (colour x tint x group alpha).
  virtual void Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 color) = 0;

 protected:
  void OnCreate() override;
};

}  // namespace engine::ui
