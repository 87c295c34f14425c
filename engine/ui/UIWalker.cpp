#include "engine/ui/UIWalker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Visit(SceneObject& o, const RectLayout& parent, GroupState group, bool clip, glm::vec4 clipRect,
           const std::function<void(const UIVisit&)>& fn, const RectLayout* rootLayout) {
  if (!o.ActiveSelf()) return;
  RectLayout layout = parent;
  if (rootLayout) layout = *rootLayout;
  else if (auto* rt = o.GetComponent<RectTransform>()) layout = rt->LayoutIn(parent);
  for (auto* g : o.GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    group.alpha *= g->alpha;
    group.interactable = group.interactable && g->interactable;
    group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
  }
  if (auto* m = o.GetComponent<RectMask>(); m && m->Enabled()) {
    glm::vec4 b = layout.Bounds();
    clipRect = clip ? Intersect(clipRect, b) : b;
    clip = true;
  }
  for (auto& c : o.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsActiveAndEnabled()) continue;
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
    Visit(o, root, above, false, glm::vec4(0), fn, &root);
  }
}

}  // namespace engine::ui
