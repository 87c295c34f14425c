#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the engine's renderer
// attached to it, SDL events turned into engine input and application hooks, and frame pacing.
// With SDL_VIDEODRIVER=offscreen the same code runs on a hidden surface with no display.
#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Engine;

// Where a window stands on the desktop: what the save keeps between runs.
struct WindowPlacement {
  int x = 0, y = 0;               // top-left, in desktop points
  int width = 540, height = 960;  // client size in points (windowed)
  int display = 0;
  bool fullscreen = false;
  bool positioned = false;  // x and y are known (else the window is centred on `display`)
};

// A display's usable rectangle in desktop points.
struct DisplayBounds {
  int x = 0, y = 0, width = 0, height = 0;
};

// `placement` moved onto a display that exists (the first when its own went away), no larger
// than that display, and with its whole frame on it.
WindowPlacement ClampPlacement(WindowPlacement placement, const std::vector<DisplayBounds>& displays);

// How the window opens.
struct WindowOptions {
  std::string title = "Merge Battle";
  int width = 540, height = 960;  // window size in screen points (portrait like the phone)
  bool resizable = true;
  bool hidden = false;  // never shown (tests, screenshots)
  // A remembered place (clamped onto the displays there are); without it, centred at width x height.
  std::optional<WindowPlacement> placement;
  std::optional<bool> fullscreen;  // overrides the placement's full-screen state
  bool vsync = true;
  int samples = 4;      // scene multisampling per frame (a software GL renderer uses 1)
};

class Window {
 public:
  // Null and a one-line error when no display or no suitable GL context is available.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Gives `engine` this window's context (its RenderSystem draws here from now on) and sets the
  // screen size. PumpEvents attaches on first use too.
  bool Attach(Engine& engine, std::string* error = nullptr);
  // Queues pending input into the engine, follows resizes, focus and minimise; false once the
  // window was closed (the engine's quit is requested too).
  bool PumpEvents(Engine& engine);
  // Shows the frame the engine just rendered (with vsync where the display offers it; the caller
  // paces the rest).
  void Present();
  // Sleeps until an event arrives or `seconds` pass; never spins.
  void WaitForEvents(double seconds);

  // Borderless full screen on the window's display, or back to the window it was.
  void SetFullscreen(bool on);
  bool IsFullscreen() const;
  bool HasFocus() const { return focused_; }
  bool IsMinimized() const { return minimized_; }
  // Where the window stands now (the windowed rectangle while full screen).
  WindowPlacement Placement() const;
  // Bumped whenever the placement changes (moves, resizes, full screen), to save it lazily.
  int PlacementVersion() const { return placementVersion_; }

  // Sets the window's size in screen points (a replay follows a recorded resize).
  void Resize(int width, int height);
  glm::ivec2 DrawableSize() const;
  bool IsOffscreen() const { return offscreen_; }
  // The GL driver rasterises on the CPU (llvmpipe and the like): frames skip multisampling.
  bool IsSoftwareRenderer() const { return software_; }
  SDL_Window* Handle() const { return window_; }
  // Called by the engine's renderer when the engine goes first.
  void ForgetEngine() { engine_ = nullptr; }

 private:
  Window() = default;
  void UpdateSize();
  void ApplySwapInterval();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  Engine* engine_ = nullptr;
  const Engine* attachFailed_ = nullptr;
  bool offscreen_ = false;
  bool software_ = false;
  bool vsync_ = true;
  bool minimized_ = false;
  bool focused_ = true;
  int appliedInterval_ = -99;
  int samples_ = 4;
  WindowPlacement windowed_;  // the last windowed rectangle, kept while full screen
  int placementVersion_ = 0;
  std::optional<int64_t> finger_;  // the finger that drives the pointer
  unsigned mouseButtons_ = 0;      // mouse buttons held (a finger waits for them)
  void RememberWindowed();
};

}  // namespace engine
