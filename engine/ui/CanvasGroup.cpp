#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

GroupState ComputeGroupState(const SceneObject& object) {
  GroupState s;
  // Every frame for every widget: the components are read in place, no list is made.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& c : t->GetSceneObject().Components()) {
      auto* g = ComponentCast<CanvasGroup>(c.get());
      if (!g || g->IsDestroyed() || !g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
  return s;
}

}  // namespace engine::ui
