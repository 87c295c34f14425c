/*
 * Advances a distance along the road each frame, places the container at the sampled point, then
 * shifts the steering body's local x from the drag or arrow keys. Any held lock stops both.
 * Reaching the end adds a lock of its own, which keeps the event from being raised again. A
 * backward move drives the same distance from a tween, while forward travel and steering pause.
 */
#include "game/intro/MovementControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

void MovementControl::OnCreate() {
  // At least 1, because the steering step divides by it.
  _screenWidth = float(std::max(1, engine::Screen::Width()));
  moved = 0;
}

void MovementControl::OnUpdate() {
  if (controllable.IsLock()) return;
  engine::Engine::Current().KeepAwake();  // the road scrolls: no resting at a low frame rate
  TrackStep();
  // The end of the road locks the movement in the track step; steer no more after it.
  if (controllable.IsLock()) return;
  SteeringStep();
}

void MovementControl::PlaceContainer() {
  Road* road = roadTrack.Need(*this, "roadTrack");
  if (!road || !trackContainer.Need(*this, "trackContainer")) return;
  // Never quite the end point, so the container keeps a direction along the road.
  const Road::Sample s = road->GetSampleAtDistance(std::min(moved, road->Length() - 0.1f));
  trackContainer->SetPositionAndRotation(s.Location, s.Rotation);
}

void MovementControl::TrackStep() {
  Road* road = roadTrack.Need(*this, "roadTrack");
  if (!road) return;
  if (!_isBackward) moved += forwardMovementSpeed * engine::Time::deltaTime();
  PlaceContainer();
  // Tests the uncut distance: on a road 50 long, a moved of 50.1 ends the track although the
  // container was placed at 49.9.
  if (moved >= road->Length()) {
    controllable.Lock(kKeyEndTrack);
    onTrackEnd.Invoke();
  }
}

void MovementControl::SteeringStep() {
  const float pointerX = engine::Input::GetPointerPosition().x;
  // A new drag starts from where the finger went down.
  if (_isBackward || engine::Input::GetButtonDown(0)) {
    // Kept current during a backward move as well, so a drag made meanwhile does not arrive as one
    // jump afterwards.
    _virtualPosition = pointerX;
    return;
  }
  if (!virtualBody.Need(*this, "virtualBody")) return;
  float dx = 0;
  const bool held = engine::Input::GetButton(0);
  if (held) {
    // A drag of 270 pixels on a screen 1080 wide with sensitive 4 steers 270 / 1080 * 4 = 1 unit.
    dx = (pointerX - _virtualPosition) / _screenWidth * sensitive;
    _virtualPosition = pointerX;
  }
  const float keys = float(engine::Input::GetKey("right")) - float(engine::Input::GetKey("left"));
  dx += keys * keySteerSpeed * engine::Time::deltaTime();
  if (!held && keys == 0) return;
  glm::vec3 p = virtualBody->LocalPosition();
  p.x = std::clamp(p.x + dx, -limitX, limitX);
  virtualBody->SetLocalPosition(p);
}

void MovementControl::DoBackwarding(float dist, float duration, std::function<void()> onComplete) {
  if (_isBackward) return;
  _isBackward = true;
  engine::Ref<MovementControl> self(this);
  backward_ = engine::Tween::Float(moved, std::max(0.f, moved - dist), duration,
                                   [self](float v) {
                                     if (!self) return;
                                     self->moved = v;
                                     self->PlaceContainer();
                                   })
                  .SetEase(engine::Ease::OutSine)
                  .SetLink(&GetSceneObject())
                  .OnComplete([self, onComplete = std::move(onComplete)] {
                    if (!self) return;
                    // Cleared before the callback, so onComplete may itself start another backward
                    // move.
                    self->_isBackward = false;
                    if (onComplete) onComplete();
                  });
}
