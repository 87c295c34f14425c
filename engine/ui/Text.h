#pragma once
// A text label: font, size, nine-way alignment, colour, outline, shadow, wrapping and best fit.
// Sizes are canvas units (the line height, see Font.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// Where each line of a label lands, in the element's own space (canvas units).
struct TextLayoutResult {
  float fontSize = 0;  // after best fit
  struct Line {
    size_t begin = 0, end = 0;  // bytes of the text
    float x = 0;                // left edge of the line
    float baseline = 0;
    float width = 0;
  };
  std::vector<Line> lines;
  glm::vec2 size{0};  // widest line, total height
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::shared_ptr<Font> font;  // null: the default bold font
  float fontSize = 48;         // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;            // wrap at the rect width (otherwise lines overflow)
  float lineSpacing = 1;       // multiple of the line height
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;      // canvas units; 0 = no outline
  glm::vec4 shadowColor{0, 0, 0, 0.5f};
  glm::vec2 shadowOffset{0};   // canvas units (x right, y up); zero = no shadow
  bool bestFit = false;        // shrink (or grow) the size to fit the rect, within min..max
  float bestFitMinSize = 10, bestFitMaxSize = 96;

  void SetText(std::string t) { text = std::move(t); }
  const std::shared_ptr<Font>& ResolvedFont() const;
  // Lays the text out in a rect of this size (canvas units), rect origin at the bottom left.
  TextLayoutResult ComputeLayout(glm::vec2 rectMin, glm::vec2 rectSize) const;
  // Size the text wants (no wrapping when maxWidth is 0), canvas units.
  glm::vec2 PreferredSize(float maxWidth = 0) const;

  void Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 color) override;

 private:
  mutable std::shared_ptr<Font> resolved_;
};

}  // namespace engine::ui
