#pragma once
// Pointer input for board tests: each step queues real input and runs one frame.
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace pointer_steps {

constexpr float kFrame = 0.016f;

inline void Press(engine::Engine& e, glm::vec2 at) {
  e.GetInput().QueuePointerMove(at);
  e.GetInput().QueueButton(0, true);
  e.Step(kFrame);
}
inline void MoveTo(engine::Engine& e, glm::vec2 at) {
  e.GetInput().QueuePointerMove(at);
  e.Step(kFrame);
}
inline void Release(engine::Engine& e) {
  e.GetInput().QueueButton(0, false);
  e.Step(kFrame);
}

}  // namespace pointer_steps
