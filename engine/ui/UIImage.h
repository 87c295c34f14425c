#pragma once
// A picture widget: a sprite (or plain colour) drawn simple, nine-sliced or partly filled.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: all four edges.
enum class FillOrigin { Bottom, Right, Top, Left };

class UIImage : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // may be null: a plain colour rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // radial only
  float fillAmount = 1;       // 0..1, Filled only
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
  bool fillCenter = true;       // Sliced: draw the middle cell

  // Sliced is chosen automatically when the sprite has borders and type is Simple.
  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

  void Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 color) override;

  // The rect actually drawn, in the element's own space (after preserveAspect).
  glm::vec4 DrawRect(const RectLayout& layout) const;
};

}  // namespace engine::ui
