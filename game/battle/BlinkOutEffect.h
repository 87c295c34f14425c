#pragma once
// The shared hit flash: a white (or any colour) glow on a renderer that fades out. A new flash on
// the same renderer restarts from full strength instead of stacking.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

class BlinkOutEffect {
 public:
  static void PlayBlinkOutFx(engine::MeshRenderer* rend, glm::vec4 color, float duration, float intensity);
  static void PlayBlinkOutFx(const std::vector<engine::Ref<engine::MeshRenderer>>& rends, glm::vec4 color,
                             float duration, float intensity);
  static void PlayBlinkOutFx(const std::vector<engine::MeshRenderer*>& rends, glm::vec4 color, float duration,
                             float intensity);
  // Whether a flash tween is running on this renderer now.
  static bool IsFlashing(const engine::MeshRenderer* rend);
};
