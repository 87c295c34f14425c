#pragma once
// Ready-made step routines: each call returns a fresh routine for the caller to start on a host.
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace Orbex {

class CoroutineUtils {
 public:
  // Runs each routine on the VoidObject host, one after the other.
  static engine::Routine Chain(std::vector<engine::Routine> actions);
  static engine::Routine DelaySeconds(float delay, std::function<void()> action);  // game seconds
  static engine::Routine WaitForSeconds(float time);                               // game seconds
  static engine::Routine WaitForSecondsRealtime(float time);                       // real seconds
  // Calls at once, then waits one frame.
  static engine::Routine Do(std::function<void()> action);
  // Calls at the end of the current frame.
  static engine::Routine DoNextFrame(std::function<void()> action);
  // callback(progress in [0, 1]) once a frame over `time` game seconds; first 0, last exactly 1.
  static engine::Routine LinearAction(float time, std::function<void(float)> callback);
  // callback(count) for each `interval` started within `duration` game seconds, at most once a frame.
  static engine::Routine IntervalAction(float interval, float duration, std::function<void(int)> callback);
};

}  // namespace Orbex
