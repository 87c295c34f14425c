#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the engine's renderer
// attached to it, SDL events turned into engine input and application hooks, and frame pacing.
// With SDL_VIDEODRIVER=offscreen the same code runs on a hidden surface with no display.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Engine;

// How the window opens.
struct WindowOptions {
  std::string title = "Merge Battle";
  int width = 540, height = 960;  // window size in screen points (portrait like the phone)
  bool resizable = true;
  bool hidden = false;  // never shown (tests, screenshots)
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
  // Shows the frame the engine just rendered and waits for the frame pacing (vsync or
  // Screen::TargetFrameRate).
  void Present();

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
  int appliedInterval_ = -99;
  int samples_ = 4;
  uint64_t lastPresent_ = 0;  // performance counter ticks
};

}  // namespace engine
