/*
 * Turns one sprite, or a plain colour, into quads and triangles for the mesh builder. Populate
 * sets the texture, fits the rect through DrawRect, then takes one path: filled strip, radial fan,
 * single quad or nine-slice grid. Positions stay in the element's own space until ToScreen maps
 * each vertex, so rotation or scale held by the layout applies after the shape is worked out.
 * Texture positions are fractions with y up, which UvAt flips and maps into the sprite's region.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// UV rectangle of a sprite region: u0, v0 at the top left, u1, v1 at the bottom right.
glm::vec4 UvRect(const Sprite* s) {
  // Without a usable image the whole 0..1 range serves, which also avoids dividing by a zero width
  // or height.
  if (!s || !s->image || s->image->Empty()) return {0, 0, 1, 1};
  glm::vec4 r = s->Region();
  float w = float(s->image->Width()), h = float(s->image->Height());
  return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

// Local point (0..1 across the rect, y up) to UV (y down).
glm::vec2 UvAt(glm::vec4 uv, glm::vec2 t) { return {uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y}; }

void AddRectQuad(UIMeshBuilder& mb, const RectLayout& l, glm::vec2 a, glm::vec2 b, glm::vec2 ta, glm::vec2 tb,
                 glm::vec4 uv, glm::vec4 color) {
  // Both arrays follow the corner order Quad expects: bottom left, top left, top right, bottom
  // right. Changing one alone would twist the picture.
  glm::vec2 p[4] = {l.ToScreen({a.x, a.y}), l.ToScreen({a.x, b.y}), l.ToScreen({b.x, b.y}), l.ToScreen({b.x, a.y})};
  glm::vec2 t[4] = {UvAt(uv, {ta.x, ta.y}), UvAt(uv, {ta.x, tb.y}), UvAt(uv, {tb.x, tb.y}), UvAt(uv, {tb.x, ta.y})};
  mb.Quad(p, t, color);
}

}  // namespace

glm::vec4 UIImage::DrawRect(const RectLayout& layout) const {
  glm::vec4 r(layout.rectMin, layout.rectSize);
  if (preserveAspect && sprite && type != ImageType::Sliced) {
    glm::vec2 s = sprite->Size();
    // A zero size on either side skips the fit, since both ratios below divide by a height or by
    // the aspect.
    if (s.x > 0 && s.y > 0 && r.z > 0 && r.w > 0) {
      float aspect = s.x / s.y;
      // Too wide: keep the height and centre sideways. A square sprite in a 200x100 rect gets
      // width 100 and moves right by 50.
      if (r.z / r.w > aspect) {
        float w = r.w * aspect;
        r.x += (r.z - w) * 0.5f;
        r.z = w;
      } else {
        float h = r.z / aspect;
        r.y += (r.w - h) * 0.5f;
        r.w = h;
      }
    }
  }
  return r;
}

void UIImage::Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 col) {
  mb.SetTexture(sprite && sprite->image ? std::shared_ptr<const Image>(sprite->image) : nullptr);
  glm::vec4 uv = UvRect(sprite.get());
  glm::vec4 r = DrawRect(layout);
  glm::vec2 a(r.x, r.y), b(r.x + r.z, r.y + r.w);
  // A bordered sprite is sliced even when the type is Simple; Filled ignores borders.
  bool sliced = (type == ImageType::Sliced || type == ImageType::Simple) && sprite && sprite->HasBorder();

  if (type == ImageType::Filled) {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      bool fromRight = fillOrigin == FillOrigin::Right;
      // The same fractions cut position and UV, so the picture is uncovered rather than squeezed.
      // At 0.25 from the right, both run from 0.75 to 1.
      float x0 = fromRight ? 1 - f : 0, x1 = fromRight ? 1 : f;
      AddRectQuad(mb, layout, {a.x + r.z * x0, a.y}, {a.x + r.z * x1, b.y}, {x0, 0}, {x1, 1}, uv, col);
      return;
    }
    if (fillMethod == FillMethod::Vertical) {
      bool fromTop = fillOrigin == FillOrigin::Top;
      float y0 = fromTop ? 1 - f : 0, y1 = fromTop ? 1 : f;
      AddRectQuad(mb, layout, {a.x, a.y + r.w * y0}, {b.x, a.y + r.w * y1}, {0, y0}, {1, y1}, uv, col);
      return;
    }
    // Radial: a fan from the centre to the rect border, swept from the origin edge. Angles are
    // taken in the unit square so the corners sit at odd multiples of 45 degrees.
    if (f >= 1) {
      AddRectQuad(mb, layout, a, b, {0, 0}, {1, 1}, uv, col);
      return;
    }
    float start = 0;
    switch (fillOrigin) {
      case FillOrigin::Bottom: start = -90; break;
      case FillOrigin::Right: start = 0; break;
      case FillOrigin::Top: start = 90; break;
      case FillOrigin::Left: start = 180; break;
    }
    // Angles grow counter-clockwise with y up, so a clockwise sweep is negative.
    float sweep = 360 * f * (fillClockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // Corners crossed by the sweep.
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // Starts lie in -90..180 and the sweep stays under 360 either way, so this range covers each
    // corner it can cross. The strict tests keep a corner from repeating the start or end angle.
    // Half a clockwise fill from Left runs 180 to 0 and yields 180, 135, 45, 0: three triangles.
    for (float c = -675; c <= 675; c += 90)
      if (c > lo && c < hi) corners.push_back(c);
    if (!fillClockwise) std::sort(corners.begin(), corners.end());
    else std::sort(corners.rbegin(), corners.rend());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(start + sweep);
    auto border = [](float deg) {
      float rad = glm::radians(deg);
      glm::vec2 d(std::cos(rad), std::sin(rad));
      // Dividing by the larger component pushes the circle point out to the square's edge: 45
      // degrees lands on (1, 1), 0 degrees on (1, 0.5).
      float m = std::max(std::abs(d.x), std::abs(d.y));
      return glm::vec2(0.5f) + d / m * 0.5f;  // 0..1 across the rect
    };
    auto at = [&](glm::vec2 t) { return layout.ToScreen({a.x + r.z * t.x, a.y + r.w * t.y}); };
    uint32_t centre = mb.Vertex(at({0.5f, 0.5f}), UvAt(uv, {0.5f, 0.5f}), col);
    uint32_t prev = 0;
    for (size_t k = 0; k < angles.size(); ++k) {
      glm::vec2 t = border(angles[k]);
      uint32_t v = mb.Vertex(at(t), UvAt(uv, t), col);
      if (k > 0) mb.Triangle(centre, prev, v);
      prev = v;
    }
    return;
  }

  if (!sliced) {
    AddRectQuad(mb, layout, a, b, {0, 0}, {1, 1}, uv, col);
    return;
  }
  // Nine-slice: borders keep their size (image pixels / pixelsPerUnit), shrunk together when the
  // rect is smaller than both borders.
  glm::vec2 size = sprite->Size();
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
  glm::vec4 bd = sprite->border;  // left, bottom, right, top (image pixels)
  glm::vec4 bl = bd / ppu;
  // Borders of 30 and 30 in a rect 40 wide scale by 2/3 to 20 each, leaving the middle column no
  // width.
  float sx = bl.x + bl.z > r.z && bl.x + bl.z > 0 ? r.z / (bl.x + bl.z) : 1;
  float sy = bl.y + bl.w > r.w && bl.y + bl.w > 0 ? r.w / (bl.y + bl.w) : 1;
  float xs[4] = {a.x, a.x + bl.x * sx, b.x - bl.z * sx, b.x};
  float ys[4] = {a.y, a.y + bl.y * sy, b.y - bl.w * sy, b.y};
  // UVs use the unshrunk border, so a squeezed border still shows all its pixels. A left border of
  // 16 in a 64 pixel sprite ends at 0.25.
  float us[4] = {0, bd.x / size.x, 1 - bd.z / size.x, 1};
  float vs[4] = {0, bd.y / size.y, 1 - bd.w / size.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      AddRectQuad(mb, layout, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, uv,
                  col);
    }
}

}  // namespace engine::ui
