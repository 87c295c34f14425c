#pragma once
// A component with per-frame hooks, contact hooks, application hooks and step routines.
//   OnStart       - once, before the first OnUpdate (the frame after creation at the earliest)
//   OnFixedUpdate - every fixed physics step
//   OnUpdate      - every frame while active and enabled
//   OnLateUpdate  - after every OnUpdate, routine, tween and timer of the frame
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Runs the routine up to its first wait at once; it stops when this behaviour is destroyed or
  // its object deactivated, or when stopped by handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool HasStarted() const { return started_; }

  virtual void OnStart() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  // The empty per-frame hooks note that they ran: the engine then stops walking this behaviour
  // for that hook. Private, so an override cannot call them (that would drop it from the walk);
  // overriding them stays open, and an override may be public.
  virtual void OnFixedUpdate() { hookless_ |= kNoFixedUpdate; }
  virtual void OnUpdate() { hookless_ |= kNoUpdate; }
  virtual void OnLateUpdate() { hookless_ |= kNoLateUpdate; }

  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  bool started_ = false;
  uint8_t hookless_ = 0;    // the kNo* hooks whose empty version ran
  int32_t listIndex_ = -1;  // slot in the engine's behaviour list, -1 when not listed
  int32_t hookIndex_[3] = {-1, -1, -1};  // slots in the engine's fixed, update and late lists
};

}  // namespace engine
