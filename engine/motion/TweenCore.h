#pragma once
// The shared state of one tween or sequence. Game code holds it through Tween handles; the
// TweenSystem (or the sequence that owns it) advances it once a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/motion/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// Settings and progress of one tween or sequence.
class TweenCore {
 public:
  // One step of a sequence: a tween or a callback starting at `at`.
  struct Item {
    double at = 0;  // seconds from the sequence's start (after its delay)
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
    bool fired = false;  // callback already called
  };

  // Settings.
  double duration = 0;  // seconds of one loop, >= 0 (for a sequence: its length)
  double delay = 0;     // seconds before the first loop starts
  Ease ease = Ease::OutQuad;
  std::function<float(float)> customEase;  // replaces `ease` when set
  bool realTime = false;  // true: unscaled time, runs on while the time scale is 0
  int loops = 1;          // -1 repeats forever; inside a sequence forever counts as once
  LoopType loopType = LoopType::Restart;
  bool hasTarget = false;  // linked: dies silently with its target
  Ref<Object> target;
  const Object* targetKey = nullptr;  // identity of the target for KillAll (never dereferenced)

  // What it drives. `capture` reads start values when the tween starts (after its delay);
  // `apply` writes the value for an eased progress (0 = start, 1 = end; may overshoot).
  std::function<void()> capture;
  std::function<void(float)> apply;

  std::function<void()> onStart, onUpdate, onComplete, onKill;

  // State.
  double position = 0;  // seconds since it was created, delay included
  bool started = false;
  bool completed = false;
  bool killed = false;
  uint64_t bornFrame = UINT64_MAX;  // frame it was created in; that frame advances it by 0
  TweenCore* parent = nullptr;      // sequence that drives it; may be null

  bool isSequence = false;
  std::vector<Item> items;  // sorted by `at` (stable)

  bool Alive() const { return !killed && !completed; }
  // delay + every loop; infinite for endless loops.
  double TotalLength() const;
  // Moves to `pos` seconds since creation, writing values and firing callbacks on the way.
  void GoTo(double pos);
  // Jumps to the end: writes the end value and completes (no-op when already done).
  void Finish();
  void Kill(bool complete);
  bool TargetLost() const { return hasTarget && !target; }

 private:
  float Eased(float t) const;
  void KillChildren();
};

}  // namespace engine
