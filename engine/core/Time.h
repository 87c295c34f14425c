#pragma once
// Frame time. Game time is scaled by the time scale and capped per frame; real time is not.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;              // seconds of game time since start
  double realTime = 0;          // seconds of real time since start
  float deltaTime = 0;          // game seconds of this frame (scaled, capped)
  float realDeltaTime = 0;      // real seconds of this frame
  float timeScale = 1;          // 0 pauses game time
  float maximumDeltaTime = 1.f / 3.f;  // cap on one frame's unscaled delta, seconds
  float fixedDeltaTime = 1.f / 50.f;   // physics step, game seconds
  double fixedTime = 0;         // game time reached by the fixed steps
  uint64_t frameCount = 0;      // frames stepped so far; the current frame's number while stepping
};

// Static view of the current engine's clock, for game code.
class Time {
 public:
  static double time();
  static float deltaTime();
  static double realTime();
  static float realDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static uint64_t frameCount();
};

}  // namespace engine
