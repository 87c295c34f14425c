#pragma once
// Visits every drawable widget of every root canvas in drawing order (canvas sort order, then
// hierarchy order with later siblings on top), with its layout, group state and clip. The draw
// list and the pointer ray-cast share it, so what is seen is what is hit.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UIVisit {
  Graphic* graphic = nullptr;
  RectLayout layout;
  GroupState group;
  bool clip = false;
  glm::vec4 clipRect{0};  // x, y, width, height in pixels
};

class UIWalker {
 public:
  // Live root canvases, in drawing order.
  static std::vector<Canvas*> RootCanvases(Engine& engine);
  static void Walk(Engine& engine, glm::vec2 screenSize, const std::function<void(const UIVisit&)>& fn);
};

}  // namespace engine::ui
