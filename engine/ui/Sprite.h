#pragma once
// A picture for the interface: a region of a shared image, with nine-slice borders for panels
// that stretch without bending their corners. Offscreen renders become sprites around an image
// the renderer fills.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Image.h"

namespace engine::ui {

struct Sprite {
  std::shared_ptr<Image> image;  // may be null: the sprite draws as plain colour
  glm::vec4 rect{0};    // x, y, width, height in image pixels, origin top left; zero size = whole image
  glm::vec4 border{0};  // left, bottom, right, top in image pixels; all zero = no nine-slice
  float pixelsPerUnit = 1;  // image pixels per canvas unit at a border (1: borders keep their size)

  // The region actually used, in image pixels (the whole image when rect is empty).
  glm::vec4 Region() const {
    if (rect.z > 0 && rect.w > 0) return rect;
    return image ? glm::vec4(0, 0, float(image->Width()), float(image->Height())) : glm::vec4(0);
  }
  glm::vec2 Size() const {
    glm::vec4 r = Region();
    return {r.z, r.w};
  }
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

  static std::shared_ptr<Sprite> FromImage(std::shared_ptr<Image> image, glm::vec4 border = glm::vec4(0)) {
    auto s = std::make_shared<Sprite>();
    s->image = std::move(image);
    s->border = border;
    return s;
  }
};

}  // namespace engine::ui
