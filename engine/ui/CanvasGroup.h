#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies every descendant's colour,
// interactable=false stops clicks on its widgets, blocksRaycasts=false lets the pointer through.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The combined effect of every live group from an object up to its root.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine::ui

namespace engine {
class SceneObject;
}

namespace engine::ui {
// Walks from `object` to the root, combining every live CanvasGroup.
GroupState ComputeGroupState(const SceneObject& object);
}  // namespace engine::ui
