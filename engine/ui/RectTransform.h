#pragma once
// The rectangle of an interface element inside its parent's rectangle: anchors, pivot, anchored
// position and size delta, in canvas units. The object's Transform adds its local rotation and
// scale about the pivot (its local position is not used: anchoredPosition places the element).
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

class Canvas;

// A laid-out rectangle: the rect in the element's own space (origin at its pivot, canvas units)
// and the matrix from that space to screen pixels (origin bottom left).
struct RectLayout {
  glm::mat4 toScreen{1};
  glm::vec2 rectMin{0};   // canvas units, relative to the pivot
  glm::vec2 rectSize{0};  // canvas units

  glm::vec2 ToScreen(glm::vec2 local) const;
  // Screen pixels to the element's own space (canvas units); false when the matrix is singular.
  bool ToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool Contains(glm::vec2 screen) const;
  // Corners in screen pixels: bottom left, top left, top right, bottom right.
  std::array<glm::vec2, 4> Corners() const;
  // Axis-aligned bounds of the corners: x, y, width, height in pixels.
  glm::vec4 Bounds() const;
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};  // 0..1 of the parent rect, (0,0) = bottom left
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};             // 0..1 of this rect
  glm::vec2 anchoredPosition{0};     // canvas units, pivot from the anchor reference point
  glm::vec2 sizeDelta{100, 100};     // canvas units added to the anchored extent
  glm::vec2 visualScale{1};          // press and pop effects, on top of the Transform scale

  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors at one point with a fixed size.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = glm::vec2(0.5f));
  // Fills the parent, inset by `inset` canvas units on every side.
  void Stretch(float inset = 0);

  // Layout for the given screen size (pixels); Current screen size when omitted.
  RectLayout Layout(glm::vec2 screenSize) const;
  RectLayout Layout() const;
  // This element's layout given its parent's.
  RectLayout LayoutIn(const RectLayout& parent) const;

  // Size in canvas units for a screen size.
  glm::vec2 Size(glm::vec2 screenSize) const { return Layout(screenSize).rectSize; }
  // Axis-aligned screen bounds: x, y, width, height in pixels.
  glm::vec4 ScreenRect(glm::vec2 screenSize) const { return Layout(screenSize).Bounds(); }
  glm::vec4 ScreenRect() const { return Layout().Bounds(); }
  glm::vec2 ScreenCenter() const;

  // The root canvas this element is drawn by, or null.
  Canvas* GetCanvas() const;
};

}  // namespace engine::ui
