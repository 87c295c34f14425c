#pragma once
// A handle on a running tween, and the factories game code starts tweens with:
//
//   Tween::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::InCubic).OnComplete([] { ... });
//   Tween::DelayedCall(4.f, [] { ShowResult(); }, /*realTime=*/true);
//   Tween flash = Tween::Float(1.f, 0.f, 0.2f, [&](float v) { ... });
//   flash.Kill();  // never writes again
//
// A tween starts counting from the frame it is created in: made during OnUpdate, it writes its
// start value in that frame's animate phase and reaches its end `duration` seconds later. Start
// values are read when it starts (after its delay). Tweens of a transform are linked to it and die
// silently with it; SetLink links any other tween to a component or object. The default ease is
// OutQuad; punch and shake effects default to Linear. Copies of a handle share the tween; an empty
// handle ignores every call.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/motion/Ease.h"
#include "engine/motion/TweenCore.h"

namespace engine {

class Object;
class Transform;
class Sequence;

// A handle on one tween, and the factories that start them.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // ---- transforms (world position, local position, per axis) --------------------------------
  static Tween Move(Transform* t, const glm::vec3& to, float duration);
  static Tween MoveX(Transform* t, float to, float duration);
  static Tween MoveY(Transform* t, float to, float duration);
  static Tween MoveZ(Transform* t, float to, float duration);
  static Tween LocalMove(Transform* t, const glm::vec3& to, float duration);
  static Tween LocalMoveX(Transform* t, float to, float duration);
  static Tween LocalMoveY(Transform* t, float to, float duration);
  static Tween LocalMoveZ(Transform* t, float to, float duration);
  // Local scale.
  static Tween Scale(Transform* t, const glm::vec3& to, float duration);
  static Tween Scale(Transform* t, float uniform, float duration);
  // Rotation the shortest way; Euler angles in degrees.
  static Tween Rotate(Transform* t, const glm::vec3& eulerDegrees, float duration);
  static Tween Rotate(Transform* t, const glm::quat& to, float duration);
  static Tween LocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration);
  static Tween LocalRotate(Transform* t, const glm::quat& to, float duration);
  // Springs away by `punch` and back, `vibrato` swings over the duration; `elasticity` in [0, 1]
  // scales the swings past the start. Ends exactly where it started.
  static Tween PunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  // Random local-position jitter of up to `strength` per axis that fades out; ends at the start.
  static Tween ShakePosition(Transform* t, const glm::vec3& strength, float duration,
                             int vibrato = 10, uint32_t seed = 1);

  // ---- values ----------------------------------------------------------------------------------
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                  const glm::vec3& to, float duration);
  // Colours (RGBA, each in [0, 1]).
  static Tween Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                     const glm::vec4& to, float duration);

  // ---- timing ----------------------------------------------------------------------------------
  // Calls `fn` once after `seconds` (real time: also while the time scale is 0).
  static Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);
  static Sequence NewSequence();

  // Kills every tween linked to `target`; returns how many.
  static int KillAll(const Object* target, bool complete = false);

  // ---- settings (chainable) ---------------------------------------------------------------------
  Tween& SetEase(Ease ease);
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float seconds);
  Tween& SetRealTime(bool realTime = true);
  // loops: -1 forever; Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetLink(Object* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops it. complete: first jump to the end value and run OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end now (OnComplete runs).
  void Complete();

  bool IsActive() const { return core_ && core_->Alive(); }
  bool IsComplete() const { return core_ && core_->completed; }
  bool IsPlaying() const { return IsActive() && core_->started; }
  // Seconds since creation (delay included) and length of one loop.
  float Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.f; }
  float Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.f; }
  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& o) const { return core_ == o.core_; }

  const std::shared_ptr<TweenCore>& Core() const { return core_; }

 protected:
  // Registers a fresh core with the current engine's TweenSystem.
  static Tween Start(std::shared_ptr<TweenCore> core);
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
