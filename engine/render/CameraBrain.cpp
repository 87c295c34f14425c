/*
 * Eases the camera from the pose it had when the live virtual camera changed towards that camera's
 * present pose, which is read anew on each call, so a moving target is still followed.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::OnStart() { Apply(0); }

void CameraBrain::OnLateUpdate() { Apply(ignoreTimeScale ? Time::realDeltaTime() : Time::deltaTime()); }

void CameraBrain::Apply(float dt) {
  Transform& t = GetTransform();
  Camera* cam = GetComponent<Camera>();
  VirtualCamera* live = VirtualCamera::Live();
  if (!live) {
    // Forgetting the camera makes the next live one count as a change, blended from where the
    // camera stands.
    current_.Reset();
    blendT_ = 1;
    return;
  }
  if (current_.Get() != live) {
    bool first = !applied_;
    applied_ = true;
    current_ = live;
    fromPos_ = t.Position();
    fromRot_ = t.Rotation();
    fromFov_ = cam ? cam->fieldOfView : live->fieldOfView;
    // A blend that starts at 0 first advances on the next Apply.
    blendT_ = (first || blendSeconds <= 0) ? 1.f : 0.f;
  } else if (blendT_ < 1) {
    blendT_ = std::min(1.f, blendT_ + dt / blendSeconds);
  }
  float k = EaseValue(ease, blendT_);
  t.SetPositionAndRotation(math::Lerp(fromPos_, live->PosePosition(), k),
                           math::Slerp(fromRot_, live->PoseRotation(), k));
  if (cam) cam->fieldOfView = math::Lerp(fromFov_, live->fieldOfView, k);
}

}  // namespace engine
