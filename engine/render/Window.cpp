#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

std::string KeyName(SDL_Keycode key) {
  std::string n = SDL_GetKeyName(key);
  for (auto& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("cannot open a display (") + SDL_GetError() + ")");
  const char* driver = SDL_GetCurrentVideoDriver();
  bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  // SDL falls back to its offscreen driver when there is no display: a visible window was asked
  // for and nobody would see it, so say so instead of running invisibly.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (offscreen && !options.hidden && !(asked && std::strcmp(asked, "offscreen") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display to open a window on");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden || offscreen) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
  if (!w) {
    std::string e = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("cannot open a window (" + e + ")");
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    std::string e = SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("cannot create an OpenGL 3.3 context (" + e + ")");
  }
  SDL_GL_MakeCurrent(w, ctx);
  if (epoxy_gl_version() < 33) {
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("OpenGL 3.3 is required, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10));
  }
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->context_ = ctx;
  win->offscreen_ = offscreen;
  win->vsync_ = options.vsync && !offscreen;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string r = renderer ? renderer : "";
  win->software_ = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                   r.find("Software") != std::string::npos;
  // Multisampling costs a CPU rasteriser several times the frame; screenshots still get it.
  win->samples_ = win->software_ ? 1 : std::max(1, options.samples);
  win->ApplySwapInterval();
  SDL_StartTextInput();
  return win;
}

Window::~Window() {
  if (engine_) {
    if (auto* rs = engine_->FindSystem<RenderSystem>()) {
      SDL_GL_MakeCurrent(window_, context_);
      rs->DetachContext();
      rs->SetWindow(nullptr);
    }
  }
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Attach(Engine& engine, std::string* error) {
  if (engine_ == &engine) return true;
  SDL_GL_MakeCurrent(window_, context_);
  auto& rs = engine.System<RenderSystem>();
  rs.samples = samples_;
  if (!rs.AttachContext(engine, error)) return false;
  rs.SetWindow(this);
  engine_ = &engine;
  UpdateSize();
  return true;
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(1, w), std::max(1, h)};
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
  UpdateSize();
}

void Window::UpdateSize() {
  glm::ivec2 s = DrawableSize();
  Screen::SetSize(s.x, s.y);
  if (engine_)
    if (auto* rs = engine_->FindSystem<RenderSystem>()) rs->SetOutput(0, s);
}

bool Window::PumpEvents(Engine& engine) {
  if (engine_ != &engine && attachFailed_ != &engine) {
    std::string err;
    if (!Attach(engine, &err)) {
      Log::Error("Renderer: " + err);
      attachFailed_ = &engine;  // say it once; the game still runs, undrawn
    }
  }
  Input& in = engine.GetInput();
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  glm::ivec2 px = DrawableSize();
  // Pointer events come in window points from the top; the engine wants pixels from the bottom.
  auto toPixels = [&](int x, int y) {
    float sx = float(px.x) / float(std::max(1, winW)), sy = float(px.y) / float(std::max(1, winH));
    return glm::vec2(float(x) * sx, float(winH - y) * sy);
  };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.RequestQuit();
        open = false;
        break;
      case SDL_MOUSEMOTION:
        in.QueuePointerMove(toPixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = ButtonIndex(e.button.button);
        in.QueuePointerMove(toPixels(e.button.x, e.button.y));
        if (b >= 0) in.QueueButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        in.QueueScroll(e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        in.QueueKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        in.QueueText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) engine.SetPaused(true);
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) engine.SetPaused(false);
            minimized_ = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            engine.RequestQuit();
            open = false;
            break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return open && !engine.QuitRequested();
}

void Window::ApplySwapInterval() {
  // A target frame rate paces by sleeping; otherwise vsync paces.
  int want = (vsync_ && Screen::TargetFrameRate() <= 0) ? 1 : 0;
  if (want == appliedInterval_) return;
  if (want == 1 && SDL_GL_SetSwapInterval(-1) == 0)
    appliedInterval_ = 1;  // adaptive vsync where offered
  else {
    SDL_GL_SetSwapInterval(want);
    appliedInterval_ = want;
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  ApplySwapInterval();
  int fps = Screen::TargetFrameRate();
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  if (fps > 0 && !offscreen_ && lastPresent_ != 0) {
    uint64_t frame = freq / uint64_t(fps);
    uint64_t due = lastPresent_ + frame;
    if (now < due) {
      uint64_t waitMs = (due - now) * 1000 / freq;
      if (waitMs > 1) SDL_Delay(Uint32(waitMs - 1));
      while (SDL_GetPerformanceCounter() < due) {
      }
      now = SDL_GetPerformanceCounter();
    }
    // Do not try to catch up after a long frame: pace from now.
    lastPresent_ = now - lastPresent_ > 2 * frame ? now : due;
  } else {
    lastPresent_ = now;
  }
}

}  // namespace engine
