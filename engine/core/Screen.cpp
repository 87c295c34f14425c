/*
 * Static access to one ScreenState, looked up anew on each call, so the same call can reach
 * different values when the current engine changes. Setters only store values here; they do not
 * touch a window.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

ScreenState& Screen::Current() {
  if (Engine* e = Engine::CurrentOrNull()) return e->GetScreen();
  // Kept per thread, so values set without an engine last between calls but are not seen by other
  // threads.
  thread_local ScreenState detached;
  return detached;
}

namespace {
ScreenState& S() { return Screen::Current(); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
void Screen::SetSize(int w, int h) {
  // Keeps both sides at one pixel or more: SetSize(0, -5) stores 1 x 1.
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
}
float Screen::Dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
SafeArea Screen::GetSafeArea() {
  // A simulated area is returned as it was set, even if the screen size changed afterwards.
  if (S().simulated) return S().safe;
  return SafeArea{0, 0, float(S().width), float(S().height)};
}
void Screen::SetSimulatedSafeArea(const SafeArea& area) {
  S().simulated = true;
  S().safe = area;
}
void Screen::ClearSimulatedSafeArea() { S().simulated = false; }
ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
int Screen::TargetFrameRate() { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

}  // namespace engine
