#pragma once
// Put next to a Camera: after all per-frame logic it moves the camera to the live virtual
// camera, blending position, rotation and field of view from where the camera was when the
// live one changed. With no live virtual camera the camera stays where it is.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/motion/Ease.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraBrain : public Behaviour {
 public:
  float blendSeconds = 1.f;  // 0 cuts
  Ease ease = Ease::InOutCubic;
  bool ignoreTimeScale = false;  // blend on real time (keeps moving while the game is paused)

  VirtualCamera* Current() const { return current_.Get(); }
  bool IsBlending() const { return blendT_ < 1.f; }
  // Applies the live virtual camera now; also called every frame after OnLateUpdate work.
  void Apply(float dt);

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Ref<VirtualCamera> current_;
  glm::vec3 fromPos_{0};
  glm::quat fromRot_{1, 0, 0, 0};
  float fromFov_ = 60;
  float blendT_ = 1;
  bool applied_ = false;  // the first live camera is cut to, not blended
};

}  // namespace engine
