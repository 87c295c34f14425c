#pragma once
// A camera pose the CameraBrain can drive the real camera to. Among live virtual cameras the
// highest priority wins (ties: the one activated last); switching is done by (de)activating them.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  ~VirtualCamera() override;

  int priority = 10;
  float fieldOfView = 60;  // vertical, degrees
  // Optional follow: the pose sits at follow's position + followOffset (world axes); optional
  // aim: it looks at lookAt's position. Without them the pose is this object's transform.
  Ref<Transform> follow;
  glm::vec3 followOffset{0, 5, -8};
  Ref<Transform> lookAt;

  glm::vec3 PosePosition() const;
  glm::quat PoseRotation() const;
  uint64_t ActivationSerial() const { return serial_; }

  // The live virtual camera of highest priority (latest activation on ties); null when none.
  static VirtualCamera* Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_ = 0;
};

}  // namespace engine
