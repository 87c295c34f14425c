/*
 * Walks the object tree under each root canvas and hands every active graphic to a callback.
 * Layout, group state and clip travel down the recursion by value or const reference, so a change
 * made for one branch never reaches its siblings. A parent's graphics are reported before its
 * children's, which puts children on top.
 */
#include "engine/ui/UIWalker.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  // Rects that don't overlap give size 0, never a negative one: spans 0..10 and 20..30 yield width
  // 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What a component is to the walk, found by dynamic_cast once per dynamic type: the walk runs
// every frame (hover) over every interface object, and a cast per component was most of it.
enum Kind : uint8_t { kRect = 1, kGroup = 2, kMask = 4, kGraphic = 8 };
uint8_t KindOf(const Component& c) {
  // One table per thread, so no lock is needed. Types are matched by address; a second type_info
  // object for the same type would only add another entry.
  thread_local std::vector<std::pair<const std::type_info*, uint8_t>> known;
  const std::type_info* type = &typeid(c);
  for (const auto& [t, kind] : known)
    if (t == type) return kind;
  const uint8_t kind = uint8_t((dynamic_cast<const RectTransform*>(&c) ? kRect : 0) |
                               (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) |
                               (dynamic_cast<const RectMask*>(&c) ? kMask : 0) |
                               (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0));
  known.emplace_back(type, kind);
  return kind;
}

void Visit(SceneObject& o, const RectLayout& parent, GroupState group, bool clip, glm::vec4 clipRect,
           const std::function<void(const UIVisit&)>& fn, const RectLayout* rootLayout) {
  // An inactive object hides its whole subtree, as the recursion stops here.
  if (!o.ActiveSelf()) return;
  RectTransform* rt = nullptr;
  RectMask* mask = nullptr;
  bool graphics = false;
  // All components are read before anything is drawn, so a group or mask listed after a graphic
  // still affects it.
  for (auto& c : o.Components()) {
    const uint8_t kind = KindOf(*c);
    if (!kind || c->IsDestroyed()) continue;
    if ((kind & kRect) && !rt) rt = static_cast<RectTransform*>(c.get());
    if ((kind & kMask) && !mask) mask = static_cast<RectMask*>(c.get());
    if (kind & kGroup) {
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (!g->Enabled()) continue;
      // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The two flags can only be turned
      // off, never back on.
      group.alpha *= g->alpha;
      group.interactable = group.interactable && g->interactable;
      group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    graphics = graphics || (kind & kGraphic);
  }
  RectLayout layout = parent;
  // A root canvas supplies its own layout. Below it, an object without a RectTransform passes its
  // parent's layout on unchanged.
  if (rootLayout) layout = *rootLayout;
  else if (rt) layout = rt->LayoutIn(parent);
  if (mask && mask->Enabled()) {
    glm::vec4 b = layout.Bounds();
    // Nested masks can only narrow the clip. It is set before the loop below, so a mask also clips
    // graphics on its own object.
    clipRect = clip ? Intersect(clipRect, b) : b;
    clip = true;
  }
  if (graphics)
    for (size_t i = 0; i < o.Components().size(); ++i) {
      // Indexing afresh each turn holds no iterator across the callback.
      Component* c = o.Components()[i].get();
      if (!(KindOf(*c) & kGraphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->IsActiveAndEnabled()) continue;
      fn(UIVisit{g, layout, group, clip, clipRect});
    }
  // Children may be re-parented by listeners; walk a snapshot.
  std::vector<Ref<SceneObject>> children;
  for (auto* t : o.GetTransform().Children()) children.emplace_back(&t->GetSceneObject());
  for (auto& r : children)
    if (SceneObject* child = r.Get()) Visit(*child, layout, group, clip, clipRect, fn, nullptr);
}

}  // namespace

std::vector<Canvas*> UIWalker::RootCanvases(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.System<CanvasRegistry>().Live())
    if (c->IsRoot()) roots.push_back(c);
  // InstanceId breaks ties, so canvases of equal sortOrder keep a fixed order from frame to frame.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->InstanceId() < b->InstanceId();
  });
  return roots;
}

void UIWalker::Walk(Engine& engine, glm::vec2 screenSize, const std::function<void(const UIVisit&)>& fn) {
  for (Canvas* canvas : RootCanvases(engine)) {
    SceneObject& o = canvas->GetSceneObject();
    RectLayout root = canvas->RootLayout(screenSize);
    // Groups above the canvas still count.
    GroupState above;
    if (auto* p = o.GetTransform().Parent()) above = ComputeGroupState(p->GetSceneObject());
    // Passing the root layout as the last argument makes Visit use it as is; children get null
    // there and compute their own.
    Visit(o, root, above, false, glm::vec4(0), fn, &root);
  }
}

}  // namespace engine::ui
