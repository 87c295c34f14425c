#pragma once
// The frame-rate overlay (--fps): frames per second and milliseconds per frame in a corner,
// averaged over half a second of real time. Lives in the keep-alive scene.
#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::app {

class FpsOverlay : public Behaviour {
 public:
  static FpsOverlay* Create(Engine& engine);

  ui::Text* label = nullptr;

  void OnUpdate() override;

 private:
  double windowStart_ = -1;  // real seconds
  int frames_ = 0;
};

}  // namespace engine::app
