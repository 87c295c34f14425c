#include "game/automation/ShapeScriptFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIQuery.h"
#include "game/battle/Champion.h"
#include "game/data/Strings.h"
#include "game/framework/LocalizedText.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeChampSlot.h"
#include "game/ui/PopupQueue.h"

namespace game {
namespace {
using nlohmann::json;

json Rect(glm::vec2 lo, glm::vec2 hi) { return json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}); }

// The letters of a label: its lines as laid out in its rect, the line boxes stacked as drawn.
json Ink(const engine::ui::Text& t, const engine::ui::RectLayout& layout) {
  const engine::ui::TextLayoutResult tl = t.ComputeLayout(layout.rectMin, layout.rectSize);
  if (tl.lines.empty()) return nullptr;
  const auto& font = t.ResolvedFont();
  const float line = font ? font->LineHeight(tl.fontSize) * t.lineSpacing : tl.size.y;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& l : tl.lines) {
    if (l.width <= 0) continue;
    // The line box around the baseline, ascent above and descent below, as the font lays it.
    const float top = font ? l.baseline + font->Ascent(tl.fontSize) : l.baseline + line;
    const float bottom = font ? l.baseline - font->Descent(tl.fontSize) : l.baseline;
    for (glm::vec2 p : {glm::vec2(l.x, bottom), glm::vec2(l.x + l.width, top)}) {
      const glm::vec2 s = layout.ToScreen(p);
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
  }
  if (lo.x > hi.x) return nullptr;
  return Rect(lo, hi);
}

// The nearest picture above the label in its hierarchy: the face, card or panel it is written on.
json BoxOf(const engine::ui::Text& t) {
  for (const engine::Transform* p = t.GetTransform().Parent(); p; p = p->Parent()) {
    const engine::SceneObject& o = p->GetSceneObject();
    auto* img = o.GetComponent<engine::ui::UIImage>();
    auto* rect = o.GetComponent<engine::ui::RectTransform>();
    if (img && rect && img->color.a > 0) {
      const glm::vec4 r = rect->ScreenRect();
      return json::array({r.x, r.y, r.z, r.w});
    }
  }
  return json::array({0, 0, engine::Screen::Width(), engine::Screen::Height()});
}

// Share of rectangle a that b covers.
float Covered(const json& a, const glm::vec4& b) {
  const float ax = a[0], ay = a[1], aw = a[2], ah = a[3];
  const float w = std::min(ax + aw, b.x + b.z) - std::max(ax, b.x), h = std::min(ay + ah, b.y + b.w) - std::max(ay, b.y);
  return w > 0 && h > 0 && aw * ah > 0 ? w * h / (aw * ah) : 0;
}

json TextRects(engine::Engine& engine) {
  // Pictures in drawing order (hierarchy order, parents first), without the full-screen shades.
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  struct Picture {
    const engine::ui::UIImage* image;
    glm::vec4 rect;
  };
  std::vector<Picture> pictures;
  std::vector<const engine::ui::Graphic*> order;
  size_t lastShade = 0;  // labels drawn before the last full-screen shade lie behind a popup
  for (engine::ui::Graphic* g : engine.FindAll<engine::ui::Graphic>()) {
    if (!engine::ui::UIQuery::IsVisible(*g)) continue;
    order.push_back(g);
    auto* img = dynamic_cast<engine::ui::UIImage*>(g);
    auto* rect = g->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (!img || !rect) continue;
    const glm::vec4 r = rect->ScreenRect();
    if (r.z * r.w >= 0.9f * screen.x * screen.y) lastShade = order.size();
    // A filled picture (a wheel's wedge) covers only part of its rect.
    else if (img->type != engine::ui::ImageType::Filled) pictures.push_back({img, r});
  }
  json out = json::object();
  for (size_t i = lastShade; i < order.size(); ++i) {
    auto* t = dynamic_cast<const engine::ui::Text*>(order[i]);
    if (!t || t->text.empty()) continue;
    auto* rect = t->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) continue;
    json ink = Ink(*t, rect->Layout());
    if (ink.is_null()) continue;
    // What is drawn over the letters afterwards (a hand, an icon, another panel), and the
    // pictures beside it that they run onto in part.
    json under = json::array(), onto = json::array();
    for (const Picture& p : pictures) {
      const std::ptrdiff_t at = std::find(order.begin(), order.end(), p.image) - order.begin();
      if (Covered(ink, p.rect) <= 0.15f || at < std::ptrdiff_t(lastShade)) continue;
      if (at > std::ptrdiff_t(i)) under.push_back(p.image->GetSceneObject().Name());
      // A picture holding all the letters is what the label is written on, parent or not.
      else if (Covered(ink, p.rect) < 0.999f) onto.push_back(p.image->GetSceneObject().Name());
    }
    out[t->GetSceneObject().Name()] = json{{"ink", ink}, {"box", BoxOf(*t)}, {"under", under}, {"onto", onto}};
  }
  return out;
}

}  // namespace

// Every keyed label of the scene, shown or hidden, written in every language of the strings
// table: where its letters (best fit applied, as drawn) leave the label's rect, the picture it
// is written on or the screen, one entry naming key, language and label.
json StringFits(engine::Engine& engine) {
  const glm::vec4 screen{0, 0, float(engine::Screen::Width()), float(engine::Screen::Height())};
  const std::vector<std::string> languages = Strings::Languages();
  auto within = [](const json& ink, const glm::vec4& box, float tol) {
    const float x = ink[0], y = ink[1], w = ink[2], h = ink[3];
    return x >= box.x - tol && y >= box.y - tol && x + w <= box.x + box.z + tol && y + h <= box.y + box.w + tol;
  };
  json misfits = json::array();
  int labels = 0;
  for (LocalizedText* keyed : engine.FindAll<LocalizedText>(true)) {
    auto* t = keyed->GetSceneObject().GetComponent<engine::ui::Text>();
    auto* rect = keyed->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (keyed->key.empty() || !t || !rect) continue;
    ++labels;
    const engine::ui::RectLayout layout = rect->Layout();
    const glm::vec4 own = rect->ScreenRect();
    const json box = BoxOf(*t);
    const glm::vec4 face{float(box[0]), float(box[1]), float(box[2]), float(box[3])};
    const std::string shown = t->text;
    for (const std::string& lang : languages) {
      t->text = Localization::Fill(Strings::TextIn(keyed->key, lang), keyed->args);
      const json ink = Ink(*t, layout);
      if (ink.is_null()) continue;
      const char* past = !within(ink, own, 1.5f) ? "its rect" : !within(ink, face, 1.5f) ? "its box" : !within(ink, screen, 1) ? "the screen" : nullptr;
      if (past)
        misfits.push_back(json{{"key", keyed->key}, {"lang", lang}, {"label", keyed->GetSceneObject().Name()}, {"past", past},
                               {"text", t->text}, {"ink", ink}, {"rect", json::array({own.x, own.y, own.z, own.w})}, {"box", box}});
    }
    t->text = shown;
  }
  // A label that shows a key instead of its text was never given it.
  json keysShown = json::array();
  for (engine::ui::Text* t : engine.FindAll<engine::ui::Text>(true))
    if (!t->text.empty() && Strings::Has(t->text)) keysShown.push_back(t->GetSceneObject().Name() + ": " + t->text);
  return json{{"labels", labels}, {"languages", languages}, {"misfits", misfits}, {"keysShown", keysShown}};
}

namespace {
// Screen bounds of world points; null when one is behind the camera.
json Projected(const engine::Camera& cam, const std::vector<glm::vec3>& points) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : points) {
    const glm::vec3 s = cam.WorldToScreenPoint(p);
    if (s.z <= 0) return nullptr;
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  if (points.empty()) return nullptr;
  return Rect(lo, hi);
}

json UnitRect(const engine::Camera& cam, const Champion& unit) {
  std::vector<glm::vec3> body;
  for (engine::MeshRenderer* r : unit.GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh || r->mesh->vertices.empty()) continue;
    const glm::vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
    const glm::mat4& m = r->GetTransform().LocalToWorld();
    for (int i = 0; i < 8; ++i)
      body.emplace_back(m * glm::vec4((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z, 1));
  }
  json label = nullptr;
  if (const engine::TextLabel3D* l = unit.levelLabel.Get(); l && l->GetSceneObject().ActiveInHierarchy() && !l->text.empty())
    if (auto font = engine::ui::Font::Default(true)) {
      const float px = font->BakedSize();
      const float half = 0.5f * font->MeasureLine(l->text, px) * l->height / std::max(1.f, font->LineHeight(px));
      const glm::vec3 c = l->GetTransform().Position() + l->offset;
      const engine::Transform& ct = cam.GetTransform();
      const glm::vec3 right = ct.Right() * half, up = ct.Up() * (l->height * 0.5f);
      label = Projected(cam, {c - right - up, c + right - up, c - right + up, c + right + up});
    }
  return json{{"body", Projected(cam, body)}, {"label", label}};
}

json BoardUnits(const MergeChamp* board) {
  json out = json::array();
  const engine::Camera* cam = engine::Camera::Main();
  if (!board) return out;
  for (auto& s : board->slots) {
    const Champion* unit = s ? s->Unit() : nullptr;
    out.push_back(unit && cam ? UnitRect(*cam, *unit) : json(nullptr));
  }
  return out;
}
}  // namespace

void AddShapeScriptFields(engine::app::ScriptRunner& runner, engine::Engine& engine) {
  runner.AddDumpField("textRects", [&engine] { return TextRects(engine); });
  runner.AddDumpField("popups", [&engine] {
    json shown = json::array();
    size_t waiting = 0;
    for (const PopupQueue* q : engine.FindAll<PopupQueue>()) {
      for (const PopupQueue::Entry& p : q->popups)
        if (const engine::SceneObject* o = p.root.Get(); o && o->ActiveInHierarchy()) shown.push_back(o->Name());
      waiting += q->Waiting();
    }
    return json{{"shown", shown}, {"waiting", waiting}};
  });
  runner.AddDumpField("unitRects", [&engine] {
    const GPMergeBase* m = engine.FindFirst<GPMergeBase>(true);
    if (!m) return json(nullptr);
    return json{{"player", BoardUnits(m->playerBoard.Get())}, {"enemy", BoardUnits(m->enemyBoard.Get())}};
  });
}

}  // namespace game
