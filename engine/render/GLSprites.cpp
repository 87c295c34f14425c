// Camera-facing quads and decals: blob shadows, lines, particles, world bars and labels.
#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GLRendererImpl.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "engine/ui/Font.h"

namespace engine {

// Untextured looks never sample, so they join any batch of the same depth mode; a textured
// run adopts an untextured batch. Bars and labels of thirty units stay one draw.
void GLRenderer::Impl::BeginBatch(const std::shared_ptr<const Image>& tex, bool depthTest) {
  // Only the last batch is considered, which keeps the drawing order. Asking for none, A, none, B
  // in one depth mode gives two batches: the first adopts A and takes the third request too, and B
  // opens the second.
  if (!batches.empty() && batches.back().depthTest == depthTest) {
    SpriteBatch& last = batches.back();
    if (!tex || last.texture == tex.get()) return;
    if (!last.texture) {
      last.texture = tex.get();
      last.textureRef = tex;
      return;
    }
  }
  // The batch starts at the current end of `sprites`, so it must be opened before its quads are
  // added.
  batches.push_back({tex.get(), tex, depthTest, sprites.size(), 0});
}

// Needs an open batch, since it counts into the last one. Corners go bottom left, bottom right,
// top right, top left; uv0 belongs to the top left and uv1 to the bottom right, as image rows run
// downward.
void GLRenderer::Impl::Quad(const glm::vec3 corners[4], glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 color,
                            glm::vec2 param, glm::u8vec4 outline) {
  SpriteVertex a{corners[0], {uv0.x, uv1.y}, color, param, outline};  // bottom left
  SpriteVertex b{corners[1], {uv1.x, uv1.y}, color, param, outline};  // bottom right
  SpriteVertex c{corners[2], {uv1.x, uv0.y}, color, param, outline};  // top right
  SpriteVertex d{corners[3], {uv0.x, uv0.y}, color, param, outline};  // top left
  sprites.insert(sprites.end(), {a, b, c, a, c, d});
  batches.back().count += 6;
  ++stats->spriteQuads;
}

// A camera-facing rectangle: center, half extents along the camera's right and up.
void GLRenderer::Impl::Billboard(const ViewSetup& v, glm::vec3 center, glm::vec2 half, float rotationDeg,
                                 glm::u8vec4 color, glm::vec2 param, glm::vec2 uv0, glm::vec2 uv1) {
  glm::vec3 r = v.right, u = v.up;
  if (rotationDeg != 0) {
    float a = rotationDeg * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    // Both axes are computed from the old pair before either is replaced. At 90 degrees right
    // becomes up and up becomes minus right, a counterclockwise turn on screen.
    glm::vec3 r2 = r * c + u * s, u2 = u * c - r * s;
    r = r2, u = u2;
  }
  r *= half.x;
  u *= half.y;
  glm::vec3 q[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
  Quad(q, uv0, uv1, color, param);
}

void GLRenderer::Impl::CollectShadows(const FrameOptions& o) {
  BeginBatch(nullptr, true);
  for (BlobShadow* s : LiveList<BlobShadow>::Items()) {
    if (o.onlyUnder && !UnderRoot(s->GetSceneObject(), o.onlyUnder)) continue;
    glm::vec3 p = s->GetTransform().Position();
    // An object below the ground height counts as standing on it. With a fadeHeight of 2, an
    // object 1 above the ground gets k = 0.5: half the opacity and 80% of the radius. A fadeHeight
    // of zero or less turns fading off.
    float h = std::max(0.f, p.y - s->groundHeight);
    float k = s->fadeHeight > 0 ? std::clamp(1.f - h / s->fadeHeight, 0.f, 1.f) : 1.f;
    if (k <= 0) continue;
    float rx = s->radius * (0.6f + 0.4f * k), rz = rx * s->aspect;
    // The quad lies flat in world XZ, lifted slightly so it does not fight for depth with a ground
    // at exactly groundHeight.
    glm::vec3 c(p.x, s->groundHeight + 0.01f, p.z);
    glm::vec3 q[4] = {c + glm::vec3(-rx, 0, -rz), c + glm::vec3(rx, 0, -rz), c + glm::vec3(rx, 0, rz),
                      c + glm::vec3(-rx, 0, rz)};
    Quad(q, {0, 0}, {1, 1}, ToBytes({0.05f, 0.03f, 0.1f, s->opacity * k}), {5, 1});
  }
}

void GLRenderer::Impl::CollectLines(const ViewSetup& v, const FrameOptions& o) {
  BeginBatch(nullptr, true);
  for (LineRenderer* l : LiveList<LineRenderer>::Items()) {
    if (o.onlyUnder && !UnderRoot(l->GetSceneObject(), o.onlyUnder)) continue;
    // World-space lines are read in place. Local ones go through linePoints, which the next local
    // line overwrites, so `src` is good for this iteration only.
    const std::vector<glm::vec3>* src = &l->positions;
    if (!l->worldSpace) {
      linePoints.clear();
      const Transform& t = l->GetTransform();
      for (const auto& q : l->positions) linePoints.push_back(t.TransformPoint(q));
      src = &linePoints;
    }
    const auto& p = *src;
    size_t n = p.size();
    if (n < 2) continue;
    // Four points make four segments when looped, the last one joining point 3 to point 0, and
    // three when open.
    size_t segs = l->loop ? n : n - 1;
    glm::u8vec4 col = ToBytes(l->color);
    // Half the line's width, at right angles to both the line and the view towards point i. The
    // direction comes from the two neighbours, so adjoining segments get the same corners and no
    // gap opens at a bend. An open line's ends use themselves as the missing neighbour, as the
    // index would otherwise wrap to the far end. Where the line points straight at the camera the
    // cross product vanishes, and the camera's up stands in.
    auto side = [&](size_t i) {
      glm::vec3 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
      if (!l->loop && i == 0) prev = p[0];
      if (!l->loop && i == n - 1) next = p[n - 1];
      glm::vec3 t = next - prev;
      glm::vec3 s = glm::cross(t, v.position - p[i]);
      float len = glm::length(s);
      return len > 1e-6f ? s / len * (l->width * 0.5f) : v.up * (l->width * 0.5f);
    };
    for (size_t i = 0; i < segs; ++i) {
      size_t j = (i + 1) % n;
      glm::vec3 si = side(i), sj = side(j);
      glm::vec3 q[4] = {p[i] - si, p[j] - sj, p[j] + sj, p[i] + si};
      Quad(q, {0, 0}, {1, 1}, col, {0, 1});
    }
  }
}

void GLRenderer::Impl::CollectParticles(const ViewSetup& v, const FrameOptions& o) {
  particleOrder.clear();
  for (ParticleSystem* ps : LiveList<ParticleSystem>::Items()) {
    if (ps->Particles().empty()) continue;
    if (o.onlyUnder && !UnderRoot(ps->GetSceneObject(), o.onlyUnder)) continue;
    // Systems are ordered by the depth of their own origin, not by particle; inside a system the
    // particles keep their stored order.
    particleOrder.push_back({glm::dot(ps->GetTransform().Position() - v.position, v.forward), ps});
  }
  std::sort(particleOrder.begin(), particleOrder.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // None of the looks chosen below samples a texture, so one batch holds the particles of every
  // system.
  BeginBatch(nullptr, true);
  for (const auto& [dist, ps] : particleOrder) {
    float look = ps->look == ParticleLook::Soft ? 1.f : ps->look == ParticleLook::Disc ? 2.f : 0.f;
    for (const Particle& p : ps->Particles()) {
      float size = ps->SizeOf(p);
      if (size <= 0) continue;
      glm::vec4 c = ps->ColorOf(p);
      // Alpha this low would round to at most 1 of 255 in ToBytes, so the quad is spared.
      if (c.a <= 0.002f) continue;
      glm::vec2 half(size * 0.5f);
      // Confetti flutters: its width swings as it spins.
      if (ps->look == ParticleLook::Square) half.x *= 0.3f + 0.7f * std::abs(std::cos(p.rotation * 0.037f));
      Billboard(v, ps->WorldPositionOf(p), half, p.rotation, ToBytes(c), {look, 1});
    }
  }
}

// Takes no FrameOptions, so unlike the other collectors it does not filter by a root object.
void GLRenderer::Impl::CollectOverlays(const ViewSetup& v) {
  overlays.clear();
  for (WorldBar* b : LiveList<WorldBar>::Items()) {
    float d = glm::dot(b->GetTransform().Position() + b->offset - v.position, v.forward);
    // Depth is measured along the camera's forward, so anything level with or behind the camera is
    // dropped.
    if (d > 0) overlays.push_back({d, b, nullptr});
  }
  for (TextLabel3D* l : LiveList<TextLabel3D>::Items()) {
    float d = glm::dot(l->GetTransform().Position() + l->offset - v.position, v.forward);
    if (d > 0 && !l->text.empty()) overlays.push_back({d, nullptr, l});
  }
  if (overlays.empty()) return;
  // Far first; at equal depth a bar goes before a label.
  std::sort(overlays.begin(), overlays.end(), [](const Overlay& a, const Overlay& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.bar && !b.bar;
  });
  // Bars and labels are drawn without a depth test, so this order alone decides which one covers
  // another.
  for (const Overlay& o : overlays) {
    if (o.bar)
      AddBar(v, *o.bar);
    else
      AddLabel(v, *o.label);
  }
}

// The plane an overlay is drawn in: the camera's, or its object's own when it is turned by code.
ViewSetup GLRenderer::Impl::OverlayPlane(const ViewSetup& v, bool faceCamera, const Transform& t) {
  if (faceCamera) return v;
  // Only the two axes change. Position and forward stay the camera's, because AddBar still
  // measures its depth with them.
  ViewSetup p = v;
  p.right = t.Right();
  p.up = t.Up();
  return p;
}

void GLRenderer::Impl::AddBar(const ViewSetup& camera, const WorldBar& b) {
  const ViewSetup v = OverlayPlane(camera, b.faceCamera, b.GetTransform());
  BeginBatch(nullptr, false);
  glm::vec3 c = b.GetTransform().Position() + b.offset;
  glm::vec2 size = b.size;
  // Growing with depth cancels the perspective shrink: a height of 0.02 becomes 0.2 at depth 10.
  if (b.constantScreenSize) size *= std::max(0.01f, glm::dot(c - v.position, v.forward));
  float aspect = size.y > 0 ? size.x / size.y : 1;
  Billboard(v, c, size * 0.5f, 0, ToBytes(b.backgroundColor), {4, aspect});
  float fill = std::clamp(b.fill, 0.f, 1.f);
  // The border grows by the same factor as the height: 0.002 becomes 0.02 in that case.
  float border = b.constantScreenSize ? b.border * size.y / std::max(b.size.y, 1e-5f) : b.border;
  glm::vec2 inner = size - glm::vec2(2 * border);
  // The background is already added, so an empty bar shows it alone. This also keeps inner.y above
  // zero for the division below.
  if (fill <= 0 || inner.x <= 0 || inner.y <= 0) return;
  // The fill keeps at least a round cap so a nearly empty bar still shows.
  float w = std::max(inner.y, inner.x * fill);
  // The fill is anchored at the inner left edge and grows rightward: with an inner width of 2 and
  // a fill of 0.5, it is 1 wide and centred 0.5 from that edge.
  glm::vec3 left = c - v.right * (inner.x * 0.5f);
  Billboard(v, left + v.right * (w * 0.5f), glm::vec2(w, inner.y) * 0.5f, 0, ToBytes(b.fillColor),
            {4, w / inner.y});
}

// The label outline reaches this share of the font's baked size past the glyph.
static constexpr float kLabelOutline = 0.07f;

// Cells are keyed by codepoint alone, so every call has to use the same font. The returned pointer
// stays good while more cells are added, as an unordered_map does not move its elements on a
// rehash; glyphRun depends on that.
const GLRenderer::Impl::LabelGlyph* GLRenderer::Impl::LabelGlyphFor(const ui::Font& f, const ui::Glyph& g) {
  if (auto it = labelGlyphs.find(g.codepoint); it != labelGlyphs.end()) return &it->second;
  const Image& src = *f.Atlas();
  const int sw = src.Width(), sh = src.Height();
  const int x0 = int(std::lround(g.uv0.x * float(sw))), y0 = int(std::lround(g.uv0.y * float(sh)));
  const int x1 = int(std::lround(g.uv1.x * float(sw))), y1 = int(std::lround(g.uv1.y * float(sh)));
  const float o = f.BakedSize() * kLabelOutline;
  // A baked size of 48 gives an outline reach of 3.36 and a pad of 6. The spare pixels keep
  // filtering at a cell's rim from picking up its neighbour.
  const int pad = int(std::ceil(o)) + 2;
  const glm::ivec2 size(x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
  constexpr int kSide = 512, kMaxHeight = 4096;
  // A cell no bigger than its padding has no glyph pixels, and one wider than the atlas could
  // never be placed.
  if (size.x > kSide || size.x <= 2 * pad || size.y <= 2 * pad) return nullptr;
  // A glyph that does not fit the rest of the row starts a new shelf below the tallest cell of
  // this one: at x = 500 a cell 40 wide would end at 540, past 512.
  if (shelf.x + size.x > kSide) shelf = {0, shelf.y + shelfHeight}, shelfHeight = 0;
  if (!labelAtlas) labelAtlas = std::make_shared<Image>(kSide, 128, glm::u8vec4(0));
  if (shelf.y + size.y > labelAtlas->Height()) {
    // Grown by rows: the cells already made keep their pixels.
    int h = labelAtlas->Height();
    while (h < shelf.y + size.y) h *= 2;
    if (h > kMaxHeight) return nullptr;
    auto grown = std::make_shared<Image>(kSide, h, glm::u8vec4(0));
    std::copy(labelAtlas->Data(), labelAtlas->Data() + size_t(kSide) * labelAtlas->Height() * 4, grown->Data());
    // Batches opened earlier keep the old image through their textureRef, and their coordinates
    // were divided by its height, so they still draw correctly.
    labelAtlas = grown;
  }
  // Coverage of the font atlas at a point (pixel centres at +0.5), zero outside the glyph's box.
  auto at = [&](int x, int y) {
    // Neighbouring glyphs in the font atlas must not leak into this one's outline.
    if (x < x0 || y < y0 || x >= x1 || y >= y1) return 0.f;
    return float(src.Data()[(size_t(y) * sw + x) * 4 + 3]) / 255.f;
  };
  // Bilinear, because the outline offsets are fractions of a pixel.
  auto sample = [&](float x, float y) {
    x -= 0.5f, y -= 0.5f;
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    return (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
           (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
  };
  // The diagonals use 0.7, close to 1 / sqrt(2), so all eight offsets reach about equally far.
  const glm::vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  uint8_t* dst = labelAtlas->Data();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const int sx = x0 + x - pad, sy = y0 + y - pad;
      // Eight copies blended over each other cover 1 - (1 - a1)...(1 - a8).
      float clear = 1;
      // Two copies covering 0.5 each leave 0.25 clear, which gives a coverage of 0.75.
      for (const glm::vec2& d : dirs) clear *= 1 - sample(float(sx) + 0.5f + d.x * o, float(sy) + 0.5f + d.y * o);
      uint8_t* p = dst + (size_t(shelf.y + y) * kSide + shelf.x + x) * 4;
      p[0] = uint8_t(at(sx, sy) * 255.f + 0.5f);
      p[1] = uint8_t((1 - clear) * 255.f + 0.5f);
      p[2] = 0;
      p[3] = 255;
    }
  }
  // The pixels were written in place through Data(), and textures are uploaded per image version,
  // so the image has to be marked as changed.
  labelAtlas->Touch();
  LabelGlyph& cell = labelGlyphs[g.codepoint];
  cell.at = shelf;
  cell.size = size;
  cell.pad = float(pad);
  shelf.x += size.x;
  shelfHeight = std::max(shelfHeight, size.y);
  return &cell;
}

void GLRenderer::Impl::AddLabel(const ViewSetup& camera, const TextLabel3D& label) {
  const ViewSetup v = OverlayPlane(camera, label.faceCamera, label.GetTransform());
  // The font is asked for at the first label and only once; if that fails, later labels are
  // skipped without another try.
  if (!fontTried) {
    fontTried = true;
    font = ui::Font::Default(true);
  }
  if (!font) return;
  const TextLabel3D* l = &label;
  glm::vec3 c = l->GetTransform().Position() + l->offset;
  float px = font->BakedSize();
  // World units per baked pixel: a label height of 0.5 with a line height of 50 gives 0.01. The
  // floor of 1 prevents a division by zero.
  float scale = l->height / std::max(1.f, font->LineHeight(px));
  float width = font->MeasureLine(l->text, px);
  // Centre the line box (ascent above, descent below the baseline) on the anchor.
  float baseline = (font->Ascent(px) - font->Descent(px)) * 0.5f;
  const glm::u8vec4 fill = ToBytes(l->color), outline = ToBytes(l->outlineColor);
  // Cells are made before the batch is opened: a grown atlas is a new image.
  glyphRun.clear();
  size_t i = 0;
  std::string_view s = l->text;
  while (i < s.size()) {
    // NextCodepoint moves `i` forward, which is what ends this loop. Characters the font lacks are
    // left out.
    const ui::Glyph* g = font->Find(ui::Font::NextCodepoint(s, i));
    if (!g) continue;
    // A glyph without a box, such as a space, gets no cell but stays in the run, so it still moves
    // the pen and takes part in kerning.
    glyphRun.push_back({g, g->size.x > 0 && g->size.y > 0 ? LabelGlyphFor(*font, *g) : nullptr});
  }
  if (!labelAtlas) return;
  BeginBatch(labelAtlas, false);
  // Read after the loop that makes the cells, since the atlas may have grown there and the
  // coordinates must match its final height.
  const glm::vec2 side(float(labelAtlas->Width()), float(labelAtlas->Height()));
  float pen = -width * 0.5f;
  const ui::Glyph* prev = nullptr;
  for (const auto& [g, cell] : glyphRun) {
    if (prev) pen += font->Kerning(*prev, *g);
    if (cell) {
      // Glyph offsets grow downward from the baseline; world up is the other way. The cell
      // reaches `pad` past the glyph's box on every side.
      float x0 = pen + g->offset.x - cell->pad, y0 = -g->offset.y - baseline + cell->pad;
      float x1 = pen + g->offset.x + g->size.x + cell->pad, y1 = -g->offset.y - baseline - g->size.y - cell->pad;
      auto P = [&](float x, float y) { return c + v.right * (x * scale) + v.up * (y * scale); };
      glm::vec3 q[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
      Quad(q, glm::vec2(cell->at) / side, glm::vec2(cell->at + cell->size) / side, fill, {6, 1}, outline);
    }
    pen += g->advance;
    prev = g;
  }
}

void GLRenderer::Impl::DrawSprites(const ViewSetup& v) {
  if (sprites.empty()) return;
  size_t bytes = sprites.size() * sizeof(SpriteVertex);
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  // At least doubling the buffer keeps reallocations rare while the sprite count climbs; it never
  // shrinks here.
  if (bytes > spriteCapacity) {
    spriteCapacity = std::max(bytes, spriteCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), sprites.data());
  glUseProgram(spriteProg);
  glm::mat4 vp = v.proj * v.view;
  glUniformMatrix4fv(sViewProj, 1, GL_FALSE, &vp[0][0]);
  glUniform1i(sTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Depth is still tested but not written, so a translucent quad cannot hide one drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the viewer, so decals win over a surface in the same plane.
  glPolygonOffset(-1, -1);
  for (const SpriteBatch& b : batches) {
    // CollectShadows and the other collectors open a batch before knowing whether anything will go
    // into it.
    if (!b.count) continue;
    if (b.depthTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, b.texture ? TextureFor(b.textureRef) : whiteTex);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++stats->drawCalls;
  }
  // Depth writes and the depth test are switched back on, but blending stays enabled and culling
  // disabled, so a pass that follows must set those itself.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
