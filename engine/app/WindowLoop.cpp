#include "engine/app/WindowLoop.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Window.h"

namespace engine::app {

WindowLoop::WindowLoop(Engine& engine, Window& window, LoopOptions options, LoopClock clock)
    : engine_(engine), window_(window), options_(options), clock_(std::move(clock)) {
  if (!clock_.now) {
    clock_.now = [] {
      using C = std::chrono::steady_clock;
      static const C::time_point start = C::now();
      return std::chrono::duration<double>(C::now() - start).count();
    };
  }
  if (!clock_.wait) clock_.wait = [&w = window_](double seconds) { w.WaitForEvents(seconds); };
}

void WindowLoop::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  engine_.SetPaused(background);
}

bool WindowLoop::Turn() {
  if (beforeEvents) beforeEvents();
  if (!window_.PumpEvents(engine_)) return false;
  SetBackground(window_.IsMinimized() || (options_.pauseOnFocusLoss && !window_.HasFocus()));
  if (background_) {
    clock_.wait(options_.backgroundWait);
    // The time away is not a frame: the next one starts from its return.
    started_ = false;
    return !engine_.QuitRequested();
  }
  double now = clock_.now();
  if (!started_) {
    started_ = true;
    last_ = due_ = lastAwake_ = now;
  }
  // Input wakes a resting loop at once; otherwise frames keep their pace.
  const bool input = engine_.GetInput().PendingEvents() > 0;
  if (now < due_ && !(resting_ && input)) {
    clock_.wait(due_ - now);
    return !engine_.QuitRequested();
  }
  const float dt = float(std::max(0.0, now - last_));
  last_ = now;
  if (beforeStep) beforeStep(dt);
  engine_.Step(dt);
  if (afterStep) afterStep();
  window_.Present();
  ++frames_;
  // A scene change frees most of the last scene, but the allocator keeps the freed pages (the GL
  // driver's threads each have an arena of their own): handed back once the new scene has shown
  // its first frame, a session of levels stays flat instead of growing a few MB a level.
  const Scene* active = engine_.Scenes().ActiveScene();
  const uint64_t shown = active ? active->Id() : 0;
  if (shown != shownScene_) {
    if (shownScene_ != 0) malloc_trim(0);
    shownScene_ = shown;
  }
  if (engine_.KeptAwake() || input) lastAwake_ = now;
  resting_ = now - lastAwake_ >= options_.restAfter;
  const int fps = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : 60;
  const double interval = resting_ ? 1.0 / std::max(0.1f, options_.restFrameRate) : 1.0 / fps;
  // Paced from the last due time; a late frame does not make the next ones catch up.
  due_ = std::max(std::min(due_, now) + interval, now);
  return !engine_.QuitRequested();
}

}  // namespace engine::app
