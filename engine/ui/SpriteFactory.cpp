/*
 * Draws interface pictures in code from signed distance functions, which are negative inside a
 * shape and measured in pixels from the image centre with y up. A maker describes its shape,
 * Painter turns distance into antialiased coverage and stacks the layers from back to front, and
 * the result is converted to 8-bit RGBA and wrapped in a sprite. The sprite makers go through
 * Cached, so equal arguments share one sprite while an engine exists. Shape is the uncached
 * building block for most icons.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::ui {
namespace {

// Pictures made once per engine and arguments: scenes build their interface again on every
// load, and a shared image is uploaded once by the renderer.
struct SpriteCache : EngineSystem {
  // Entries are handed out as shared pointers, so a change made to one sprite shows wherever the
  // same arguments were used.
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
};

// Builds the key from the raw bytes of the arguments. They must be plain values: a pointer would
// be compared by address, and 0.0 and -0.0 give different keys.
template <class... Args>
std::string Key(const char* kind, const Args&... args) {
  std::string key(kind);
  // The zero byte ends the name, so its letters cannot run into the argument bytes.
  key.push_back(0);
  (key.append(reinterpret_cast<const char*>(&args), sizeof(args)), ...);
  return key;
}

template <class Make>
std::shared_ptr<Sprite> Cached(std::string key, Make&& make) {
  Engine* engine = Engine::CurrentOrNull();
  // Without an engine there is nowhere to keep the sprite, so each call draws a new one.
  if (!engine) return make();
  auto& sprites = engine->System<SpriteCache>().sprites;
  if (auto it = sprites.find(key); it != sprites.end()) return it->second;
  // make() may add entries to this same map, as RoundedRect does through Panel, so no iterator is
  // held across the call.
  auto sprite = make();
  sprites.emplace(std::move(key), sprite);
  return sprite;
}

// Spreads an edge over one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float SdCircle(glm::vec2 p, float r) { return glm::length(p) - r; }

// `half` includes the rounded corners. With half (40, 32) and r 10, the point (40, 0) gives q =
// (10, -22), so 10 + 0 - 10 = 0, exactly on the edge.
float SdRoundBox(glm::vec2 p, glm::vec2 half, float r) {
  // A radius above the shorter half extent would not fit, so it is cut down and the box becomes a
  // capsule.
  r = std::min(r, std::min(half.x, half.y));
  glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Distance to a line with round ends of radius r. The end points must differ, since their squared
// distance is the divisor.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

// Exact distance to a simple polygon (any winding).
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Distances stay squared until the return, which saves a root per edge. The list must hold at
  // least one point.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // Tests whether a horizontal ray from p crosses this edge, for either edge direction. Each
    // crossing flips the sign, so an odd count ends negative, meaning inside.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
// Negating b turns its inside into outside, and the maximum keeps only what lies in both.
float Subtract(float a, float b) { return std::max(a, -b); }

// Premultiplied float layers, composited front over back.
struct Painter {
  int w, h;
  // Rows run from the top, as in the finished image, and colours are stored multiplied by their
  // alpha.
  std::vector<glm::vec4> px;
  Painter(int width, int height) : w(width), h(height), px(size_t(width) * height, glm::vec4(0)) {}

  // p: pixel centre relative to the image centre, y up.
  glm::vec2 At(int x, int y) const { return {x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f)}; }

  // Blends one layer over what is already there, so calls must go from back to front. `color` is
  // asked only where there is coverage and returns straight, not premultiplied, alpha.
  template <class Cov, class Col>
  void Layer(Cov coverage, Col color) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        glm::vec2 p = At(x, y);
        float cov = coverage(p);
        if (cov <= 0) continue;
        glm::vec4 c = color(p);
        float a = c.a * cov;
        glm::vec4& d = px[size_t(y) * w + x];
        // White at alpha 0.5 over opaque black gives 0.5 + 0 * 0.5 = 0.5 per channel and alpha 0.5
        // + 1 * 0.5 = 1.
        d = glm::vec4(glm::vec3(c) * a, a) + d * (1 - a);
      }
  }
  void Fill(const SpriteFactory::Sdf& sdf, glm::vec4 c) {
    Layer([&](glm::vec2 p) { return Coverage(sdf(p)); }, [&](glm::vec2) { return c; });
  }

  std::shared_ptr<Image> ToImage() const {
    auto img = std::make_shared<Image>(w, h);
    uint8_t* out = img->Data();
    for (size_t i = 0; i < px.size(); ++i) {
      glm::vec4 c = px[i];
      // Divides the alpha back out because the image stores straight colour. The test also avoids
      // dividing by zero.
      glm::vec3 rgb = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(1);  // transparent pixels stay white for filtering
      auto u8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      out[i * 4 + 0] = u8(rgb.r);
      out[i * 4 + 1] = u8(rgb.g);
      out[i * 4 + 2] = u8(rgb.b);
      out[i * 4 + 3] = u8(c.a);
    }
    img->Touch();
    return img;
  }
};

glm::vec4 Darker(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

std::shared_ptr<Sprite> Icon(std::shared_ptr<Image> img) { return Sprite::FromImage(std::move(img)); }

// Alternates outer and inner corners every 36 degrees. The default start of 90 degrees points the
// first tip up.
std::vector<glm::vec2> StarPoints(float outer, float inner, float rotation = 90) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = glm::radians(rotation + 36.f * float(i));
    v.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return v;
}

}  // namespace

// Stacks shadow, outline and fill in that order. Outline and shadow reach beyond the zero line of
// `sdf`, so the caller has to leave room for them inside the image.
std::shared_ptr<Image> SpriteFactory::Shape(int width, int height, const Sdf& sdf, glm::vec4 fill, float outline,
                                            glm::vec4 outlineColor, float shadow) {
  Painter pt(width, height);
  if (shadow > 0) {
    glm::vec2 off(0, -shadow);
    // Sampling at p - off moves the shape down. With shadow 3 and no outline, coverage is full 3
    // pixels inside the shifted edge, half on it and gone 3 pixels outside.
    pt.Layer([&](glm::vec2 p) { return 1 - std::clamp((sdf(p - off) - outline + shadow) / (2 * shadow), 0.f, 1.f); },
             [](glm::vec2) { return glm::vec4(0, 0, 0, 0.35f); });
  }
  // Subtracting from the distance grows the shape outward. The fill then covers the middle and
  // leaves a band `outline` pixels wide.
  if (outline > 0) pt.Fill([&](glm::vec2 p) { return sdf(p) - outline; }, outlineColor);
  pt.Fill(sdf, fill);
  return pt.ToImage();
}

std::shared_ptr<Sprite> SpriteFactory::Panel(const PanelStyle& s, int width, int height) {
  return Cached(Key("Panel", s, width, height), [&]() -> std::shared_ptr<Sprite> {
    float r = std::max(1.f, s.radius);
    // The corner area that must not be stretched. Radius 12 and border 2 give 16, so the automatic
    // width is 16 * 2 + 4 = 36, with 4 pixels left to stretch.
    float edge = r + s.borderWidth + 2;
    int w = width > 0 ? width : int(std::ceil(edge * 2 + 4));
    int h = height > 0 ? height : int(std::ceil(edge * 2 + 4 + s.lipHeight));
    Painter pt(w, h);
    // Keeps one pixel free on each side so the antialiased edge is not cut off.
    glm::vec2 half(w * 0.5f - 1, h * 0.5f - 1);
    // The face sits on top, the lip shows below it.
    glm::vec2 faceHalf(half.x, half.y - s.lipHeight * 0.5f);
    // Raising the shorter face by half the lip keeps its top level with the outer shape. With a
    // lip of 6 the face moves up 3 and ends 6 above the bottom.
    glm::vec2 faceCentre(0, s.lipHeight * 0.5f);
    auto outer = [&](glm::vec2 p) { return SdRoundBox(p, half, r + s.borderWidth); };
    auto face = [&](glm::vec2 p) { return SdRoundBox(p - faceCentre, faceHalf - glm::vec2(s.borderWidth), r); };
    if (s.borderWidth > 0 || s.lipHeight > 0) {
      // Without a border the base is drawn in the lip colour, and the face drawn later hides all
      // but its lower strip.
      glm::vec4 base = s.borderWidth > 0 ? s.borderColor : s.lipColor;
      pt.Fill(outer, base);
    }
    // The recoloured area reaches r above the face's lower edge, so the lip colour also fills in
    // beside the rounded corners. The face is painted afterwards and covers the rest.
    if (s.lipHeight > 0 && s.borderWidth > 0) {
      // Darken the border below the face into the lip.
      pt.Layer([&](glm::vec2 p) { return Coverage(outer(p)) * (p.y < faceCentre.y - faceHalf.y + r ? 1.f : 0.f); },
               [&](glm::vec2) { return s.lipColor; });
    }
    float top = faceCentre.y + faceHalf.y, bottom = faceCentre.y - faceHalf.y;
    // Blends from the bottom colour to the top one over the height of the face. The lower limit of
    // 1 keeps a very flat face from dividing by zero.
    pt.Layer([&](glm::vec2 p) { return Coverage(face(p)); },
             [&](glm::vec2 p) { return Mix(s.bottom, s.top, (p.y - bottom) / std::max(1.f, top - bottom)); });
    if (s.gloss > 0) {
      pt.Layer(
          [&](glm::vec2 p) {
            float band = SdRoundBox(p - glm::vec2(0, faceCentre.y + faceHalf.y * 0.45f),
                                    glm::vec2(faceHalf.x - s.borderWidth - r * 0.5f, faceHalf.y * 0.35f), r * 0.6f);
            // The maximum intersects the band with the face shrunk by 2 pixels, so the gloss never
            // touches the rim.
            return Coverage(std::max(band, face(p) + 2));
          },
          [&](glm::vec2) { return glm::vec4(1, 1, 1, 0.25f * s.gloss); });
    }
    auto sprite = Sprite::FromImage(pt.ToImage());
    // Caps the borders so that at least two pixels remain between opposite sides in a small
    // picture. The lip counts into the bottom border, which keeps its height when the panel is
    // stretched.
    float bx = std::min(edge, w * 0.5f - 1), byTop = std::min(edge, h * 0.5f - 1),
          byBottom = std::min(edge + s.lipHeight, h - byTop - 2);
    sprite->border = {bx, byBottom, bx, byTop};
    return sprite;
  });
}

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(float radius, glm::vec4 top, glm::vec4 bottom, float borderWidth,
                                                   glm::vec4 borderColor) {
  return Cached(Key("RoundedRect", radius, top, bottom, borderWidth, borderColor), [&]() -> std::shared_ptr<Sprite> {
    PanelStyle s;
    s.radius = radius;
    s.top = top;
    s.bottom = bottom;
    s.borderWidth = borderWidth;
    s.borderColor = borderColor;
    // Panel caches too, so the same sprite is stored under both keys and shared with an equal
    // direct Panel call.
    return Panel(s);
  });
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int d, glm::vec4 color, float borderWidth, glm::vec4 borderColor) {
  return Cached(Key("Circle", d, color, borderWidth, borderColor), [&]() -> std::shared_ptr<Sprite> {
    // The radius includes the border: for d 64 and border 3 it is 31, the fill stops at 28 and the
    // outline brings it back to 31.
    float r = d * 0.5f - 1;
    return Icon(Shape(d, d, [&](glm::vec2 p) { return SdCircle(p, r - borderWidth); }, color, borderWidth,
                      borderColor));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int d, float thickness, glm::vec4 color) {
  return Cached(Key("Ring", d, thickness, color), [&]() -> std::shared_ptr<Sprite> {
    // This is the middle line of the band. For d 64 and thickness 6 it is 28, so the ring covers
    // 25 to 31.
    float r = d * 0.5f - 1 - thickness * 0.5f;
    return Icon(Shape(d, d, [&](glm::vec2 p) { return std::abs(SdCircle(p, r)) - thickness * 0.5f; }, color));
  });
}

std::shared_ptr<Sprite> SpriteFactory::SoftShadow(float radius, float blur, glm::vec4 color) {
  return Cached(Key("SoftShadow", radius, blur, color), [&]() -> std::shared_ptr<Sprite> {
    // The fade runs one blur inwards and one outwards from the edge, so the unstretched corner
    // needs twice the blur besides the radius.
    float edge = radius + blur * 2 + 2;
    int side = int(std::ceil(edge * 2 + 4));
    Painter pt(side, side);
    // Pulls the box in so that the fade reaches zero one pixel before the image border.
    glm::vec2 half(side * 0.5f - blur - 1);
    pt.Layer(
        [&](glm::vec2 p) {
          float d = SdRoundBox(p, half, radius);
          float t = std::clamp((d + blur) / (2 * blur), 0.f, 1.f);
          // Smoothstep, turned round: 1 at one blur inside, 0.5 on the edge and 0 at one blur
          // outside, with no visible kink at the ends.
          return 1 - t * t * (3 - 2 * t);
        },
        [&](glm::vec2) { return color; });
    auto s = Sprite::FromImage(pt.ToImage());
    s->border = glm::vec4(edge);
    return s;
  });
}

std::shared_ptr<Sprite> SpriteFactory::Coin(int size) {
  return Cached(Key("Coin", size), [&]() -> std::shared_ptr<Sprite> {
    Painter pt(size, size);
    // The 4% margin holds the dark copy below, which is shifted down by 3% to give the coin its
    // thickness.
    float r = size * 0.5f - size * 0.04f;
    glm::vec4 rim(0.72f, 0.42f, 0.05f, 1), gold(1, 0.80f, 0.18f, 1), light(1, 0.93f, 0.45f, 1), deep(0.88f, 0.6f, 0.1f, 1);
    pt.Fill([&](glm::vec2 p) { return SdCircle(p + glm::vec2(0, size * 0.03f), r); }, Darker(rim, 0.8f));
    pt.Fill([&](glm::vec2 p) { return SdCircle(p, r); }, rim);
    pt.Layer([&](glm::vec2 p) { return Coverage(SdCircle(p, r * 0.86f)); },
             [&](glm::vec2 p) { return Mix(deep, light, 0.5f + p.y / (2 * r)); });
    // Inner groove and an embossed star.
    pt.Fill([&](glm::vec2 p) { return std::abs(SdCircle(p, r * 0.66f)) - r * 0.035f; }, glm::vec4(glm::vec3(deep), 0.9f));
    auto star = StarPoints(r * 0.42f, r * 0.19f);
    // The same star in the darker tone, shifted down a little, shows under the light one and makes
    // it look raised.
    pt.Fill([&](glm::vec2 p) { return SdPolygon(p + glm::vec2(0, r * 0.03f), star); }, deep);
    pt.Fill([&](glm::vec2 p) { return SdPolygon(p, star); }, light);
    // Shine: a soft crescent at the upper left.
    pt.Layer(
        [&](glm::vec2 p) {
          // The highlight disc is intersected with the inner face, so it cannot spill over the
          // rim.
          float a = SdCircle(p - glm::vec2(-r * 0.32f, r * 0.36f), r * 0.26f);
          return Coverage(std::max(a, SdCircle(p, r * 0.84f))) * 0.85f;
        },
        [](glm::vec2) { return glm::vec4(1, 1, 1, 0.55f); });
    return Icon(pt.ToImage());
  });
}

std::shared_ptr<Sprite> SpriteFactory::Star(int size, glm::vec4 color) {
  return Cached(Key("Star", size, color), [&]() -> std::shared_ptr<Sprite> {
    float r = size * 0.5f;
    auto pts = StarPoints(r * 0.86f, r * 0.38f);
    // Taking 0.04 r off the distance rounds the points. Tip, rounding and outline add up to 0.86 +
    // 0.04 + 0.07 = 0.97 r, just inside the image.
    return Icon(Shape(size, size, [&](glm::vec2 p) { return SdPolygon(p, pts) - r * 0.04f; }, color, r * 0.07f,
                      Darker(color, 0.55f), r * 0.03f));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Lock(int size, glm::vec4 color) {
  return Cached(Key("Lock", size, color), [&]() -> std::shared_ptr<Sprite> {
    // Coordinates are laid out on a 128 pixel square, and u scales them to the requested size.
    float u = size / 128.f;
    auto sdf = [u](glm::vec2 p) {
      float body = SdRoundBox(p - glm::vec2(0, -18 * u), glm::vec2(40 * u, 32 * u), 10 * u);
      float arc = std::abs(SdCircle(p - glm::vec2(0, 18 * u), 24 * u)) - 7 * u;
      arc = std::max(arc, -(p.y - 14 * u));  // upper half of the ring (plus the legs into the body)
      // The legs run down to y = 0 while the body's top is at -18 + 32 = 14 units, so the overlap
      // leaves no gap.
      float legs = std::min(SdSegment(p, {-24 * u, 18 * u}, {-24 * u, 0}, 7 * u), SdSegment(p, {24 * u, 18 * u}, {24 * u, 0}, 7 * u));
      float shape = Union(body, Union(arc, legs));
      // The outline added by Shape also grows into this hole. Its 5 units leave 3 of the circle's
      // radius of 8 open and cover the slot, whose radius is 4, completely.
      float hole = Union(SdCircle(p - glm::vec2(0, -12 * u), 8 * u), SdSegment(p, {0, -14 * u}, {0, -32 * u}, 4 * u));
      return Subtract(shape, hole);
    };
    return Icon(Shape(size, size, sdf, color, 5 * u, Darker(color, 0.45f), 3 * u));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Play(int size, glm::vec4 color) {
  return Cached(Key("Play", size, color), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f;
    std::vector<glm::vec2> tri{{-26 * u, 38 * u}, {-26 * u, -38 * u}, {40 * u, 0}};
    // Growing the triangle by 8 units rounds its corners. Its right tip then ends at 40 + 8 + 4 =
    // 52 of the 64 units available.
    return Icon(Shape(size, size, [&](glm::vec2 p) { return SdPolygon(p, tri) - 8 * u; }, color, 4 * u,
                      glm::vec4(0, 0, 0, 0.35f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Video(int size, glm::vec4 color) {
  return Cached(Key("Video", size, color), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f;
    // The lens tip at x = 22 lies inside the body, whose right side is at -12 + 36 = 24, so the
    // two join into one outline.
    std::vector<glm::vec2> lens{{22 * u, 0}, {52 * u, 24 * u}, {52 * u, -24 * u}};
    auto sdf = [&](glm::vec2 p) {
      float body = SdRoundBox(p - glm::vec2(-12 * u, 0), glm::vec2(36 * u, 28 * u), 10 * u);
      return Union(body, SdPolygon(p, lens) - 4 * u);
    };
    return Icon(Shape(size, size, sdf, color, 4 * u, glm::vec4(0, 0, 0, 0.35f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Gear(int size, glm::vec4 color) {
  return Cached(Key("Gear", size, color), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f;
    auto sdf = [u](glm::vec2 p) {
      float a = std::atan2(p.y, p.x);
      // Eight teeth: a rounded square wave added to the radius.
      float wave = std::clamp(std::cos(a * 8) * 2.2f, -1.f, 1.f);
      // The clamped wave swings the radius between 35 and 53 units. This is a distance along the
      // radius, which overstates the gap to the slanted tooth sides, so it is scaled by 0.8 below.
      // The zero line stays where it is.
      float rim = glm::length(p) - (44 * u + wave * 9 * u);
      return Subtract(rim * 0.8f, SdCircle(p, 18 * u));
    };
    return Icon(Shape(size, size, sdf, color, 4 * u, glm::vec4(0, 0, 0, 0.35f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Close(int size, glm::vec4 color) {
  return Cached(Key("Close", size, color), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f, k = 34 * u;
    // Two crossed strokes with round ends, reaching 34 + 11 + 4 = 49 units from the centre along
    // each axis, outline included.
    auto sdf = [=](glm::vec2 p) { return Union(SdSegment(p, {-k, -k}, {k, k}, 11 * u), SdSegment(p, {-k, k}, {k, -k}, 11 * u)); };
    return Icon(Shape(size, size, sdf, color, 4 * u, glm::vec4(0, 0, 0, 0.35f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Check(int size, glm::vec4 color) {
  return Cached(Key("Check", size, color), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f;
    auto sdf = [u](glm::vec2 p) {
      // Both strokes share the point (-12, -26), and their round ends form a smooth joint there.
      return Union(SdSegment(p, {-38 * u, 2 * u}, {-12 * u, -26 * u}, 11 * u),
                   SdSegment(p, {-12 * u, -26 * u}, {40 * u, 30 * u}, 11 * u));
    };
    return Icon(Shape(size, size, sdf, color, 5 * u, Darker(color, 0.45f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Arrow(int size, glm::vec4 color, float degrees) {
  return Cached(Key("Arrow", size, color, degrees), [&]() -> std::shared_ptr<Sprite> {
    float u = size / 128.f;
    // The sample point is turned by the opposite angle, which turns the picture counter-clockwise
    // by `degrees`. At 0 the arrow points right; at 90 the point (0, 1) maps to (1, 0), so it
    // points up.
    float c = std::cos(glm::radians(-degrees)), s = std::sin(glm::radians(-degrees));
    std::vector<glm::vec2> head{{44 * u, 0}, {6 * u, 36 * u}, {6 * u, -36 * u}};
    auto sdf = [&](glm::vec2 p) {
      glm::vec2 q(p.x * c - p.y * s, p.x * s + p.y * c);
      return Union(SdSegment(q, {-40 * u, 0}, {10 * u, 0}, 12 * u), SdPolygon(q, head) - 4 * u);
    };
    return Icon(Shape(size, size, sdf, color, 4 * u, Darker(color, 0.4f)));
  });
}

std::shared_ptr<Sprite> SpriteFactory::Hand(int size) {
  return Cached(Key("Hand", size), [&]() -> std::shared_ptr<Sprite> {
    // This drawing uses a 160 unit square. The fingertip ends at 60 + 14 = 74, and the outline
    // takes it to 79 of the 80 units above the centre.
    float u = size / 160.f;
    auto sdf = [u](glm::vec2 p) {
      float index = SdSegment(p, {-6 * u, 8 * u}, {-6 * u, 60 * u}, 14 * u);
      float palm = SdRoundBox(p - glm::vec2(8 * u, -26 * u), glm::vec2(34 * u, 36 * u), 16 * u);
      float thumb = SdSegment(p, {-28 * u, -12 * u}, {-46 * u, 12 * u}, 11 * u);
      // Folded fingers as knuckle bumps along the top of the palm.
      float k1 = SdCircle(p - glm::vec2(14 * u, 10 * u), 11 * u);
      float k2 = SdCircle(p - glm::vec2(34 * u, 6 * u), 10.5f * u);
      float cuff = SdRoundBox(p - glm::vec2(8 * u, -66 * u), glm::vec2(30 * u, 8 * u), 4 * u);
      // Joining the parts before Shape draws the outline gives the hand one common contour,
      // without lines where fingers and palm overlap.
      return Union(Union(Union(index, palm), Union(thumb, Union(k1, k2))), cuff);
    };
    auto img = Shape(size, size, sdf, glm::vec4(1, 1, 1, 1), 5 * u, glm::vec4(0.12f, 0.12f, 0.18f, 1), 4 * u);
    return Icon(img);
  });
}

}  // namespace engine::ui
