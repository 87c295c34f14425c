#pragma once
// Carries a container along the road at a fixed speed and steers an invisible body sideways from
// the pointer drag (or the arrow keys); stops at the end of the road and says so. Named locks
// freeze it.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/framework/Wiring.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "game/framework/LockChain.h"
#include "game/intro/Road.h"

class MovementControl : public engine::Behaviour {
 public:
  static constexpr const char* kKeyEndTrack = "end_track";

  Orbex::LockChain controllable;     // runs only while no key is held
  float forwardMovementSpeed = 10;   // world units per second
  float limitX = 2;                  // world units: the steering body's local x stays within +-limitX
  float sensitive = 4;               // world units a drag across the full screen width steers
  float keySteerSpeed = 6;           // world units per second while an arrow key is held
  Required<Road> roadTrack;
  Required<engine::Transform> trackContainer;  // carried along the road
  Required<engine::Transform> virtualBody;     // the invisible steering body (a child)
  float moved = 0;                   // world units travelled along the road
  engine::Event<> onTrackEnd;        // raised once, when the end of the road is reached

  Road* RoadTrack() const { return roadTrack.Get(); }
  void SetRoadTrack(Road* road) { roadTrack = road; }
  engine::Transform* VirtualBody() const { return virtualBody.Get(); }
  bool IsBackward() const { return _isBackward; }

  // Moves back `dist` along the road over `duration` seconds (ease OutSine), then calls
  // `onComplete`; ignored while a backward movement runs. Runs even while locked.
  void DoBackwarding(float dist, float duration, std::function<void()> onComplete);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void TrackStep();
  void SteeringStep();
  void PlaceContainer();

  bool _isBackward = false;
  float _virtualPosition = 0;  // screen pixels: the pointer's x at the previous steering step
  float _screenWidth = 1;      // pixels, read at creation
  engine::Tween backward_;
};
