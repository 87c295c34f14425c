/*
 * Turns a string into placed lines and then into textured quads. Populate asks ComputeLayout for
 * the font size and line positions, then walks the glyphs of each line once per pass: shadow,
 * outline copies, face. Each method gets its font through ResolvedFont; with none, sizes come back
 * zero and nothing is drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

const std::shared_ptr<Font>& Text::ResolvedFont() const {
  if (font) return font;
  // The default font is fetched on first need and kept in resolved_. A null result is not
  // remembered, so the next call tries again.
  if (!resolved_) resolved_ = Font::Default(true);
  return resolved_;
}

glm::vec2 Text::PreferredSize(float maxWidth) const {
  const auto& f = ResolvedFont();
  if (!f) return {0, 0};
  return f->Measure(text, fontSize, maxWidth, lineSpacing);
}

TextLayoutResult Text::ComputeLayout(glm::vec2 rectMin, glm::vec2 rectSize) const {
  TextLayoutResult out;
  const auto& f = ResolvedFont();
  if (!f) return out;
  float wrapWidth = wrap ? rectSize.x : 0;
  float size = fontSize;
  if (bestFit) {
    // Largest whole size that fits both ways.
    int lo = int(std::ceil(bestFitMinSize)), hi = int(std::floor(bestFitMaxSize));
    // Binary search over whole sizes, assuming text grows with size. With limits 10 and 96 the
    // first try is 53; if it fits, 54 to 96 remain. If nothing fits, best stays at the minimum and
    // the text overflows.
    int best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      glm::vec2 m = f->Measure(text, float(mid), wrapWidth, lineSpacing);
      if (m.x <= rectSize.x + 0.01f && m.y <= rectSize.y + 0.01f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = float(best);
  }
  out.fontSize = size;
  auto lines = f->Layout(text, size, wrapWidth);
  float lineStep = f->LineHeight(size) * lineSpacing;
  float total = lineStep * float(lines.size());
  // Relies on TextAnchor being declared row by row, three to a row: LowerCenter is 7, giving
  // column 1 and row 2.
  int col = int(alignment) % 3, row = int(alignment) / 3;
  float top = rectMin.y + rectSize.y;
  if (row == 1) top = rectMin.y + rectSize.y * 0.5f + total * 0.5f;
  if (row == 2) top = rectMin.y + total;
  float widest = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    TextLayoutResult::Line l;
    l.begin = lines[k].begin;
    l.end = lines[k].end;
    l.width = lines[k].width;
    widest = std::max(widest, l.width);
    // In a rect 400 wide, a line of 300 starts 50 in when centred and 100 in when right-aligned. A
    // line of 500 starts at -50 when centred, spilling over both sides.
    l.x = col == 0 ? rectMin.x : col == 1 ? rectMin.x + (rectSize.x - l.width) * 0.5f : rectMin.x + rectSize.x - l.width;
    // Half the line gap above the ascent keeps single lines visually centred.
    l.baseline = top - float(k) * lineStep - (lineStep - f->Ascent(size) - f->Descent(size)) * 0.5f - f->Ascent(size);
    out.lines.push_back(l);
  }
  out.size = {widest, total};
  return out;
}

void Text::Populate(UIMeshBuilder& mb, const RectLayout& layout, glm::vec4 col) {
  const auto& f = ResolvedFont();
  if (!f || text.empty()) return;
  TextLayoutResult tl = ComputeLayout(layout.rectMin, layout.rectSize);
  mb.SetTexture(f->Atlas());
  float s = tl.fontSize / f->BakedSize();
  auto emit = [&](glm::vec2 offset, glm::vec4 c) {
    for (auto& line : tl.lines) {
      float pen = line.x;
      const Glyph* prev = nullptr;
      // NextCodepoint advances i, so a skipped character still moves the loop on. A character
      // without a glyph adds no width and leaves prev alone, so its neighbours are kerned
      // together.
      for (size_t i = line.begin; i < line.end;) {
        char32_t cp = Font::NextCodepoint(text, i);
        if (cp == U'\r') continue;
        const Glyph* g = f->Find(cp);
        if (!g) continue;
        if (prev) pen += f->Kerning(*prev, *g) * s;
        prev = g;
        if (g->size.x > 0 && g->size.y > 0) {
          float x0 = pen + g->offset.x * s + offset.x;
          // Glyph offsets run downwards while y here runs up, hence the subtraction; y1 is the top
          // edge and pairs with uv0.y.
          float y1 = line.baseline - g->offset.y * s + offset.y;
          float x1 = x0 + g->size.x * s, y0 = y1 - g->size.y * s;
          glm::vec2 p[4] = {layout.ToScreen({x0, y0}), layout.ToScreen({x0, y1}), layout.ToScreen({x1, y1}),
                            layout.ToScreen({x1, y0})};
          glm::vec2 uv[4] = {{g->uv0.x, g->uv1.y}, {g->uv0.x, g->uv0.y}, {g->uv1.x, g->uv0.y}, {g->uv1.x, g->uv1.y}};
          mb.Quad(p, uv, c);
        }
        pen += g->advance * s;
      }
    }
  };
  // With color.a 0.5 and col.a 0.25 the share is 0.5. Shadow and outline therefore follow group
  // fades but not the label's own alpha.
  float groupAlpha = color.a > 0 ? col.a / color.a : col.a;  // the share of alpha from groups and tint
  if (shadowOffset != glm::vec2(0) && shadowColor.a > 0)
    emit(shadowOffset, glm::vec4(glm::vec3(shadowColor), shadowColor.a * groupAlpha));
  if (outlineWidth > 0 && outlineColor.a > 0) {
    glm::vec4 oc(glm::vec3(outlineColor), outlineColor.a * groupAlpha);
    // Eight copies around the glyph read as an outline at interface sizes.
    for (int k = 0; k < 8; ++k) {
      float ang = glm::radians(45.f * float(k));
      emit(glm::vec2(std::cos(ang), std::sin(ang)) * outlineWidth, oc);
    }
  }
  emit({0, 0}, col);
}

}  // namespace engine::ui
