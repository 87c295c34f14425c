#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

GroupState ComputeGroupState(const SceneObject& object) {
  GroupState s;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (auto* g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
  return s;
}

}  // namespace engine::ui
