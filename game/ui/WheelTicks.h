#pragma once
// The reward wheel's ticking: one tick each time the arrow passes into another segment, so the
// ticks follow the arrow's speed and stop with it (a tick a segment, never a continuous tone).
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

class UIResult;

class WheelTicks : public engine::Behaviour {
 public:
  // Inspector-set (by the scene builder).
  Required<UIResult> result;             // the wheel whose arrow is followed
  Required<engine::SoundSource> sfx;  // plays its clip once per segment passed

  int Ticks() const { return ticks; }  // ticks played since the scene began

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  int Segment() const;  // the segment under the arrow; -1 without a wheel
  int lastSegment = -1;
  int ticks = 0;
};
