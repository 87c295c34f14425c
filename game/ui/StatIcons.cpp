/*
 * Draws each icon from a signed distance function, which is negative inside the shape and positive
 * outside, and hands it to the sprite factory to be filled and inked. Parts are joined by taking
 * the smallest of their distances. The finished sprite is kept under its kind letter and size, so
 * a new icon needs a letter of its own.
 */
#include "game/ui/StatIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/ui/SpriteFactory.h"
#include "game/framework/EngineOwned.h"

namespace {
float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
// The rounding lies within the half extents, so r does not enlarge the box. With half 10 and r 2,
// a point 13 to the right of the centre gives q = (5, -8) and a distance of 5 - 2 = 3.
float SdRoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
glm::vec2 Rotate(glm::vec2 p, float degrees) {
  const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}
constexpr glm::vec4 kInk{0.12f, 0.1f, 0.22f, 1};

// Drawn once per engine and size: every reload of the main scene shows them again.
using SpritePtr = std::shared_ptr<engine::ui::Sprite>;
template <class Make>
SpritePtr Cached(char kind, int size, Make&& make) {
  auto& cache = PerEngine<struct StatIconSprites, std::map<std::pair<char, int>, SpritePtr>>();
  // Indexing creates a null entry for a new key, and the reference lets the new sprite fill it in
  // place.
  SpritePtr& sprite = cache[{kind, size}];
  if (!sprite) sprite = make();
  return sprite;
}
}  // namespace

std::shared_ptr<engine::ui::Sprite> StatIcons::Heart(int size) {
  return Cached('h', size, [size] {
    const float r = size * 0.5f - 6;
    // Two lobes over a diamond whose lower corner is the heart's point.
    auto sdf = [r](glm::vec2 p) {
      const float lobes = std::min(SdCircle(p, {-0.42f * r, 0.28f * r}, 0.46f * r), SdCircle(p, {0.42f * r, 0.28f * r}, 0.46f * r));
      // A square turned by 45 degrees stands on its corner. Its upper sides run under the lobes,
      // so the union has no gap.
      const float point = SdRoundBox(Rotate(p - glm::vec2(0, -0.12f * r), 45), {0, 0}, glm::vec2(0.5f * r), 0.06f * r);
      return std::min(lobes, point);
    };
    return engine::ui::Sprite::FromImage(
        engine::ui::SpriteFactory::Shape(size, size, sdf, {0.95f, 0.3f, 0.38f, 1}, 4, kInk, 2));
  });
}

std::shared_ptr<engine::ui::Sprite> StatIcons::Sword(int size) {
  return Cached('s', size, [size] {
    const float r = size * 0.5f - 6;
    // Blade, guard and grip along the diagonal, point up and right.
    auto sdf = [r](glm::vec2 p) {
      const glm::vec2 q = Rotate(p, 45);
      // In the turned frame the parts lie along y and overlap: the blade starts at -0.42r, the
      // guard covers -0.52r to -0.38r and the grip ends at -0.48r.
      const float blade = SdRoundBox(q, {0, 0.2f * r}, {0.12f * r, 0.62f * r}, 0.1f * r);
      const float guard = SdRoundBox(q, {0, -0.45f * r}, {0.4f * r, 0.07f * r}, 0.05f * r);
      const float grip = SdRoundBox(q, {0, -0.7f * r}, {0.08f * r, 0.22f * r}, 0.05f * r);
      return std::min({blade, guard, grip});
    };
    return engine::ui::Sprite::FromImage(
        engine::ui::SpriteFactory::Shape(size, size, sdf, {0.86f, 0.9f, 0.97f, 1}, 4, kInk, 2));
  });
}
