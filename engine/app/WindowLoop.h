#pragma once
// The windowed run, one turn at a time: events in, then a frame, a rest or nothing.
//  - In the foreground it steps at the target frame rate (Screen::TargetFrameRate, else 60) and
//    sleeps between frames; vsync paces where the display offers it.
//  - After `restAfter` seconds of frames nobody kept awake (Engine::KeepAwake) it rests: a frame
//    `restFrameRate` times a second, woken at once by input.
//  - Minimised, or unfocused unless told otherwise, the application is in the background: the
//    engine hears the pause (behaviours and systems: sound stops), nothing is stepped or drawn,
//    and the time away never becomes a frame.
//  - After the first frame of a new scene, the memory the last one freed goes back to the system.
#include <cstdint>
#include <functional>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace engine::app {

struct LoopOptions {
  bool pauseOnFocusLoss = true;
  float restAfter = 0.5f;       // seconds without motion before resting
  float restFrameRate = 3;      // frames a second while resting (a frame costs a CPU renderer ~0.1 s)
  float backgroundWait = 0.25f;  // longest sleep in the background (a stop signal is seen after it)
};

// Time for the loop: the steady clock and the window's event wait, unless a test injects both.
struct LoopClock {
  std::function<double()> now;                 // seconds, monotonic
  std::function<void(double seconds)> wait;    // sleeps up to `seconds`, less when an event comes
};

class WindowLoop {
 public:
  WindowLoop(Engine& engine, Window& window, LoopOptions options = {}, LoopClock clock = {});

  // Before the window's events each turn: devices the window does not read (game controllers).
  std::function<void()> beforeEvents;
  // Around each step: a recording takes its delta, the caller its keys.
  std::function<void(float dt)> beforeStep;
  std::function<void()> afterStep;

  // One turn; false once the window closed or the engine asked to quit.
  bool Turn();

  bool InBackground() const { return background_; }
  bool Resting() const { return resting_; }
  // Frames stepped (and drawn) so far.
  int Frames() const { return frames_; }

 private:
  void SetBackground(bool background);

  Engine& engine_;
  Window& window_;
  LoopOptions options_;
  LoopClock clock_;
  bool background_ = false;
  bool resting_ = false;
  bool started_ = false;
  double last_ = 0;       // when the last frame was stepped
  double due_ = 0;        // when the next one is
  double lastAwake_ = 0;  // when a frame last showed motion
  int frames_ = 0;
  uint64_t shownScene_ = 0;  // id of the active scene at the last frame (0: none yet)
};

}  // namespace engine::app
