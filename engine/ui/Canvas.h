#pragma once
// A screen-space surface for interface elements. Its rect covers the screen; sizes inside are in
// canvas units, scaled from a portrait reference resolution so layouts hold on any screen.
// Canvases draw in sortOrder (higher on top), ties in creation order. A canvas nested under
// another canvas acts as a plain container of its root canvas.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortOrder = 0;
  glm::vec2 referenceResolution{1080, 1920};  // canvas units of the reference screen
  // 0 follows the screen width, 1 the height, between blends the two (in log space).
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit.
  float ScaleFactor(glm::vec2 screenSize) const;
  RectLayout RootLayout(glm::vec2 screenSize) const;
  // True when no ancestor carries a live canvas: this canvas is drawn and ray-cast on its own.
  bool IsRoot() const;

 protected:
  void OnCreate() override;
};

}  // namespace engine::ui
