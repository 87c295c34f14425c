#pragma once
// Interface pictures drawn by code: rounded panels, circles, rings, soft shadows and icons.
// Shapes are signed distance functions sampled per pixel with one pixel of anti-aliasing, so
// edges stay crisp at any size asked for. Colours are straight (not premultiplied) RGBA 0..1.
// Each sprite is made once per engine and arguments and then shared: treat it as read-only.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine::ui {

// A rounded panel or button face. Nine-sliced so it stretches to any size.
struct PanelStyle {
  float radius = 24;                   // corner radius, pixels
  glm::vec4 top{1, 1, 1, 1};           // face colour at the top edge
  glm::vec4 bottom{0.85f, 0.85f, 0.9f, 1};  // face colour at the bottom edge
  float borderWidth = 0;               // pixels; 0 = none
  glm::vec4 borderColor{0, 0, 0, 0.6f};
  float lipHeight = 0;                 // pixels of darker base below the face (a pressable look)
  glm::vec4 lipColor{0, 0, 0, 0.35f};
  float gloss = 0;                     // 0..1 strength of a light band on the upper half
};

class SpriteFactory {
 public:
  // Signed distance (pixels, negative inside) at a point in pixels from the image centre, y up.
  using Sdf = std::function<float(glm::vec2)>;

  static std::shared_ptr<Sprite> Panel(const PanelStyle& style, int width = 0, int height = 0);
  static std::shared_ptr<Sprite> RoundedRect(float radius, glm::vec4 top, glm::vec4 bottom, float borderWidth = 0,
                                             glm::vec4 borderColor = {0, 0, 0, 0});
  static std::shared_ptr<Sprite> Circle(int diameter, glm::vec4 color, float borderWidth = 0,
                                        glm::vec4 borderColor = {0, 0, 0, 0});
  static std::shared_ptr<Sprite> Ring(int diameter, float thickness, glm::vec4 color);
  // A blurred rounded rectangle to lay under panels; nine-sliced.
  static std::shared_ptr<Sprite> SoftShadow(float radius, float blur, glm::vec4 color = {0, 0, 0, 0.45f});

  // Icons, square images of `size` pixels.
  static std::shared_ptr<Sprite> Coin(int size = 128);
  static std::shared_ptr<Sprite> Star(int size = 128, glm::vec4 color = {1, 0.82f, 0.2f, 1});
  static std::shared_ptr<Sprite> Lock(int size = 128, glm::vec4 color = {0.95f, 0.75f, 0.25f, 1});
  static std::shared_ptr<Sprite> Play(int size = 128, glm::vec4 color = {1, 1, 1, 1});
  static std::shared_ptr<Sprite> Video(int size = 128, glm::vec4 color = {1, 1, 1, 1});
  static std::shared_ptr<Sprite> Gear(int size = 128, glm::vec4 color = {1, 1, 1, 1});
  static std::shared_ptr<Sprite> Close(int size = 128, glm::vec4 color = {1, 1, 1, 1});
  static std::shared_ptr<Sprite> Check(int size = 128, glm::vec4 color = {0.3f, 0.85f, 0.35f, 1});
  // Points right at 0 degrees, counter-clockwise for positive angles.
  static std::shared_ptr<Sprite> Arrow(int size = 128, glm::vec4 color = {1, 1, 1, 1}, float degrees = 0);
  // A pointing hand (index finger up), white with a dark outline: the tutorial pointer.
  static std::shared_ptr<Sprite> Hand(int size = 160);

  // One shape with an optional outline band and a soft drop shadow, on a transparent image.
  static std::shared_ptr<Image> Shape(int width, int height, const Sdf& sdf, glm::vec4 fill, float outline = 0,
                                      glm::vec4 outlineColor = {0, 0, 0, 1}, float shadow = 0);
};

}  // namespace engine::ui
