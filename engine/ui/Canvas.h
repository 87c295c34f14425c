#pragma once
// A screen-space surface for interface elements. Its rect covers the screen; sizes inside are in
// canvas units, scaled from a portrait reference resolution so layouts hold on any screen.
// Canvases draw in sortOrder (higher on top), ties in creation order. A canvas nested under
// another canvas acts as a plain container of its root canvas.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

// The live canvases of one engine: they join on enable and leave on disable, so drawing and the
// pointer ray-cast never search the scene for them.
class CanvasRegistry : public EngineSystem {
 public:
  ~CanvasRegistry() override;
  const std::vector<Canvas*>& Live() const { return live_; }
  void Add(Canvas& c);
  void Remove(Canvas& c);

 private:
  std::vector<Canvas*> live_;  // in the order they came alive
};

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

 ~Canvas() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasRegistry;
  CanvasRegistry* registry_ = nullptr;  // set while live
};

}  // namespace engine::ui
