#pragma once
// The screen as the game sees it: size in pixels, safe area, orientation and display settings.
// The window (or the headless default of 540 x 960) writes the size; tests may set all of it.
#include <glm/glm.hpp>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
};

// One screen's values; each engine has one (a thread with no engine has its own).
struct ScreenState {
  int width = 540, height = 960;
  float dpi = 160;
  bool simulated = false;
  SafeArea safe;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = -2;
  int targetFrameRate = -1;
};

// The current engine's screen (Engine::Scope), else the thread's.
class Screen {
 public:
  static ScreenState& Current();
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Dpi();
  static void SetDpi(float dpi);
  // The full screen unless a simulated safe area was set.
  static SafeArea GetSafeArea();
  static void SetSimulatedSafeArea(const SafeArea& area);
  static void ClearSimulatedSafeArea();
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation o);
  // Seconds of inactivity before the screen may sleep; -1 never sleeps, -2 system setting.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);
  // Frames per second the window paces to; -1 follows the display.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
