/*
 * Owns an SDL window with its OpenGL 3.3 core context and connects them to an engine. Open builds
 * both, undoing its steps on failure; Attach hands the context to the engine's RenderSystem, and
 * PumpEvents calls it when needed before turning SDL events into queued input, focus and size
 * changes. UpdateSize passes the size in pixels on to Screen and RenderSystem. RememberWindowed
 * keeps the last placement outside full screen, and placementVersion_ rises when the placement
 * changes.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Gives SDL's key name in lower case, so "Left Shift" becomes "left shift". The cast to unsigned
// char matters for names with non-ASCII letters: std::tolower is undefined for negative values.
std::string KeyName(SDL_Keycode key) {
  std::string n = SDL_GetKeyName(key);
  for (auto& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

// Maps to the engine's order of left 0, right 1, middle 2; SDL numbers the middle button before
// the right. A button that gives -1 still moves the pointer but queues no press.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::vector<DisplayBounds> Displays() {
  std::vector<DisplayBounds> out;
  int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    // The usable area leaves out task bars and docks; the full bounds stand in where SDL cannot
    // tell it.
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& k) {
  if (k.keysym.sym == SDLK_F11) return true;
  return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

WindowPlacement ClampPlacement(WindowPlacement p, const std::vector<DisplayBounds>& displays) {
  if (displays.empty()) return p;
  if (p.display < 0 || p.display >= int(displays.size())) {
    p.display = 0;
    p.positioned = false;  // its display went away: centre it on the first one
  }
  const DisplayBounds& d = displays[size_t(p.display)];
  // std::clamp needs its lower bound not above its upper one, so the inner max holds the upper
  // bound at 64 even on a smaller display.
  p.width = std::clamp(p.width, 64, std::max(64, d.width));
  p.height = std::clamp(p.height, 64, std::max(64, d.height));
  if (p.positioned) {
    // Keeps the whole window on its display: on one 1920 wide starting at x 0, a window 1280 wide
    // may start at 0 to 640, so 1500 becomes 640. A window wider than the display starts at its
    // left edge.
    p.x = std::clamp(p.x, d.x, std::max(d.x, d.x + d.width - p.width));
    p.y = std::clamp(p.y, d.y, std::max(d.y, d.y + d.height - p.height));
  }
  return p;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what;
    return nullptr;
  };
  // SDL counts these initialisations, so each failure below and the destructor must give back
  // exactly one with SDL_QuitSubSystem.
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
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden || offscreen) flags |= SDL_WINDOW_HIDDEN;
  WindowPlacement place;
  place.width = options.width;
  place.height = options.height;
  // A given placement replaces the width and height from the options as well; options.fullscreen
  // then overrides only its full-screen flag.
  if (options.placement) place = *options.placement;
  if (options.fullscreen) place.fullscreen = *options.fullscreen;
  // Hidden windows (pictures, tests) keep the exact size asked for.
  if (!options.hidden && !offscreen) place = ClampPlacement(place, Displays());
  if (place.fullscreen && !options.hidden && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = place.positioned ? place.x : int(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
  const int y = place.positioned ? place.y : int(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), x, y, std::max(1, place.width),
                                   std::max(1, place.height), flags);
  if (!w) {
    // Copied before the clean-up, because further SDL calls can replace the message.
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
  // Needs the context to be current. The version comes as ten times the major plus the minor
  // number: 33 is 3.3, and 32 would be reported as "3.2".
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
  // glGetString may return null; the empty name then matches none of the software renderers.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string r = renderer ? renderer : "";
  win->software_ = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                   r.find("Software") != std::string::npos;
  // Multisampling costs a CPU rasteriser several times the frame; screenshots still get it.
  win->samples_ = win->software_ ? 1 : std::max(1, options.samples);
  win->windowed_ = place;
  win->windowed_.fullscreen = false;
  // Where a centred window ended up is known only after its creation, so it is read back here. If
  // it opened in full screen this changes nothing and windowed_ stays unpositioned.
  if (!place.positioned) win->RememberWindowed();
  win->ApplySwapInterval();
  SDL_StartTextInput();
  return win;
}

// The order matters: the renderer frees its GL objects while the context is current, then the
// context goes, then the window it was made for. The RenderSystem also drops its pointer to this
// window, as the engine may live on.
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
  // Set only after success, so a failed attach leaves the earlier engine_ in place. It must come
  // before UpdateSize, which reaches the RenderSystem through engine_.
  engine_ = &engine;
  UpdateSize();
  return true;
}

// In pixels, which on a high-density display can be more than the window's size in points. The
// floor of 1 lets callers divide by either side.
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

// Handles all waiting events and returns false once the window is closed or a quit was requested,
// including a quit the engine already had pending.
bool Window::PumpEvents(Engine& engine) {
  // attachFailed_ remembers the engine that could not be attached, so that one is not tried again
  // on every pump; a different engine is.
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
    // In a window of 800x600 points with 1600x1200 pixels, the point (100, 100) becomes (200,
    // 1000): both axes double, and y is counted from the bottom as 600 - 100 first.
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
      // One pointer: the mouse (SDL's copies of touches left out) while no finger is down, the
      // first finger down while no mouse button is held.
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
        in.QueuePointerMove(toPixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || finger_) break;
        int b = ButtonIndex(e.button.button);
        // Queued before the button, so the press or release happens at the event's own position.
        in.QueuePointerMove(toPixels(e.button.x, e.button.y));
        if (b >= 0) {
          in.QueueButton(b, e.type == SDL_MOUSEBUTTONDOWN);
          // One bit for each held button: right sets bit 1, value 2. While the mask is not 0,
          // finger events are left out.
          mouseButtons_ = e.type == SDL_MOUSEBUTTONDOWN ? mouseButtons_ | (1u << b) : mouseButtons_ & ~(1u << b);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (mouseButtons_ != 0) break;
        if (e.type == SDL_FINGERDOWN && finger_) break;  // a second finger: the first one leads
        // Moves and releases count only from the finger that leads; those of the others are
        // dropped.
        if (e.type != SDL_FINGERDOWN && (!finger_ || *finger_ != e.tfinger.fingerId)) break;
        // Finger positions come normalised over the window.
        in.QueuePointerMove(toPixels(int(std::lround(e.tfinger.x * float(winW))),
                                     int(std::lround(e.tfinger.y * float(winH)))));
        if (e.type == SDL_FINGERDOWN) {
          finger_ = e.tfinger.fingerId;
          // The leading finger acts as button 0, the same as the left mouse button.
          in.QueueButton(0, true);
        } else if (e.type == SDL_FINGERUP) {
          finger_.reset();
          in.QueueButton(0, false);
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        // The whole-step value is used when the precise one is 0.
        in.QueueScroll(e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (IsFullscreenToggle(e.key)) {  // the window's own key, never the game's
          if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!IsFullscreen());
          break;
        }
        // A held key reaches the game as one press and one release; repeated characters still
        // arrive through SDL_TEXTINPUT.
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
            RememberWindowed();
            break;
          case SDL_WINDOWEVENT_MOVED: RememberWindowed(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            engine.SetFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            finger_.reset();  // a release that goes elsewhere must not lock the pointer out
            mouseButtons_ = 0;
            engine.SetFocus(false);
            break;
          // Leaving and regaining the foreground is the caller's to act on (WindowLoop).
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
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
  // Vsync paces where the display offers it; the caller's timed sleep covers the rest.
  int want = vsync_ ? 1 : 0;
  // Present calls this after each swap, so the driver is asked only when the wanted interval
  // differs from the applied one.
  if (want == appliedInterval_) return;
  // -1 asks for adaptive vsync, which lets a late frame show at once instead of waiting for the
  // next refresh. If it is refused, the plain interval of 1 is set below.
  if (want == 1 && SDL_GL_SetSwapInterval(-1) == 0)
    appliedInterval_ = 1;  // adaptive vsync where offered
  else {
    SDL_GL_SetSwapInterval(want);
    // Recorded without looking at the result, so a driver that refuses the interval is not asked
    // again each frame.
    appliedInterval_ = want;
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  ApplySwapInterval();
}

void Window::WaitForEvents(double seconds) {
  // With a null event SDL only waits and leaves what arrived in the queue, for PumpEvents to read.
  if (seconds <= 0) return;
  // Rounded up, so a wait never ends just short of its due time and turns into a busy loop.
  SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000.0)));
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool on) {
  if (on == IsFullscreen()) return;
  // Has to happen before the switch: once in full screen, RememberWindowed returns without reading
  // anything.
  if (on) RememberWindowed();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
    return;
  }
  UpdateSize();
  // Counted here because RememberWindowed compares only position, size and display, not the
  // full-screen state.
  ++placementVersion_;
}

void Window::RememberWindowed() {
  Uint32 f = SDL_GetWindowFlags(window_);
  // In full screen or minimised, the position and size are not those to come back to, so the
  // stored ones are kept.
  if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  // SDL gives a negative index on failure; the first display is taken then.
  p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  p.positioned = true;
  // An event that changed nothing must not raise placementVersion_, or the placement would look
  // new each time.
  if (p.x == windowed_.x && p.y == windowed_.y && p.width == windowed_.width && p.height == windowed_.height &&
      p.display == windowed_.display && windowed_.positioned)
    return;
  windowed_ = p;
  ++placementVersion_;
}

// Joins the stored windowed rectangle with the present full-screen state, so a full-screen window
// still reports the place it returns to.
WindowPlacement Window::Placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = IsFullscreen();
  return p;
}

}  // namespace engine
